#include "platform/plugin_host/plugin_engine.h"

#include <map>
#include <optional>

struct PluginHostResponseHandle {
    std::optional<plugin_host::BinaryBytes> reply;
};

struct PluginHostMessenger {
    struct Handler {
        PluginHostMessageCallback callback;
        void* userData;
    };
    std::map<std::string, Handler> handlers;
};

struct PluginHostRegistrar {
    PluginHostMessenger* messenger;
    PluginHostRegistrarDestructionHandler onDestroy = nullptr;
};

namespace plugin_host {

PluginEngine::PluginEngine() : m_messenger(std::make_unique<PluginHostMessenger>()) {}

PluginEngine::~PluginEngine() {
    // The last registered first, as a stack unwinds.
    while (!m_registrars.empty()) {
        const std::unique_ptr<PluginHostRegistrar> registrar = std::move(m_registrars.back());
        m_registrars.pop_back();
        if (registrar->onDestroy != nullptr) {
            registrar->onDestroy(registrar.get());
        }
    }
    m_messenger->handlers.clear();
    while (!m_libraries.empty()) {
        m_libraries.pop_back();
    }
}

std::optional<std::string> PluginEngine::load(const NativePlugin& plugin) {
    try {
        LoadedLibrary library = LoadedLibrary::open(plugin.libraryPath);
        const auto registerFunction = reinterpret_cast<PluginHostRegisterFunction>(
            library.function(plugin.registerFunction.c_str()));
        // Kept before the plug-in registers, so that it outlives the registrar.
        m_libraries.push_back(std::move(library));
        registerPlugin(registerFunction);
        return std::nullopt;
    } catch (const LibraryError& failure) {
        return failure.what();
    }
}

void PluginEngine::registerPlugin(PluginHostRegisterFunction registerFunction) {
    m_registrars.push_back(
        std::make_unique<PluginHostRegistrar>(PluginHostRegistrar{m_messenger.get()}));
    registerFunction(m_registrars.back().get());
}

BinaryBytes PluginEngine::send(const std::string& channel, const BinaryBytes& message) {
    const auto found = m_messenger->handlers.find(channel);
    if (found == m_messenger->handlers.end()) {
        return {};
    }
    PluginHostResponseHandle response;
    const PluginHostMessage delivered{channel.c_str(), message.data(), message.size(), &response};
    found->second.callback(m_messenger.get(), &delivered, found->second.userData);
    return response.reply.value_or(BinaryBytes());
}

}  // namespace plugin_host

extern "C" {

PluginHostMessengerRef PluginHostRegistrarGetMessenger(PluginHostRegistrarRef registrar) {
    return registrar->messenger;
}

void PluginHostRegistrarSetDestructionHandler(PluginHostRegistrarRef registrar,
                                              PluginHostRegistrarDestructionHandler handler) {
    registrar->onDestroy = handler;
}

void PluginHostMessengerSetCallback(PluginHostMessengerRef messenger, const char* channel,
                                    PluginHostMessageCallback callback, void* userData) {
    if (callback == nullptr) {
        messenger->handlers.erase(channel);
    } else {
        messenger->handlers.insert_or_assign(channel,
                                             PluginHostMessenger::Handler{callback, userData});
    }
}

bool PluginHostMessengerSendResponse(PluginHostMessengerRef, PluginHostResponseHandle* response,
                                     const uint8_t* reply, size_t replySize) {
    if (response->reply.has_value()) {
        return false;
    }
    response->reply.emplace(reply, reply + replySize);
    return true;
}

}  // extern "C"
