#include "platform/plugin_host/loaded_library.h"

#include <dlfcn.h>

namespace plugin_host {
namespace {

std::string lastError() {
    const char* const text = ::dlerror();
    return text != nullptr ? text : "unknown error";
}

}  // namespace

LoadedLibrary LoadedLibrary::open(const std::string& path) {
    void* const library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        throw LibraryError(lastError());
    }
    return LoadedLibrary(std::shared_ptr<void>(library, ::dlclose));
}

void* LoadedLibrary::function(const char* name) const {
    ::dlerror();
    void* const address = ::dlsym(m_library.get(), name);
    if (address == nullptr) {
        throw LibraryError(lastError());
    }
    return address;
}

}  // namespace plugin_host
