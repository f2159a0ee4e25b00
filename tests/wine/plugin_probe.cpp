// Loads ordelle_plugin.dll from its own folder through the plug-in host, as
// tally_server does, calls one method on the channel "ordelle" and compares
// the answer with the expected one.
//   plugin_probe <method> <expected answer: a text, or "not implemented">
#include <cstdio>
#include <string>
#include <variant>
#include <windows.h>

#include "platform/plugin_host/method_codec.h"
#include "platform/plugin_host/plugin_engine.h"
#include "platform/plugin_host/standard_codec.h"

namespace {

std::string besideThisProgram(const wchar_t* name) {
    wchar_t path[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    folder = folder.substr(0, folder.find_last_of(L"\\/") + 1) + name;
    char utf8[4 * MAX_PATH];
    const int size =
        ::WideCharToMultiByte(CP_UTF8, 0, folder.c_str(), -1, utf8, sizeof(utf8), nullptr, nullptr);
    return std::string(utf8, size > 0 ? static_cast<size_t>(size - 1) : 0);
}

std::string describe(const plugin_host::MethodResponse& response) {
    if (std::holds_alternative<plugin_host::MethodNotImplemented>(response)) {
        return "not implemented";
    }
    if (const auto* error = std::get_if<plugin_host::MethodError>(&response)) {
        return "error " + error->code;
    }
    const auto& value = std::get<plugin_host::MethodSuccess>(response).value;
    const auto* text = std::get_if<std::string>(&value);
    return text != nullptr ? *text : "a success that is no text";
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: plugin_probe <method> <expected answer>\n");
        return 2;
    }
    plugin_host::PluginEngine engine;
    const std::optional<std::string> failure =
        engine.load({"ordelle_plugin", besideThisProgram(L"ordelle_plugin.dll"),
                     "OrdelleCApiRegisterWithRegistrar"});
    if (failure) {
        std::printf("ordelle_plugin was not loaded: %s\n", failure->c_str());
        return 1;
    }
    std::string answer;
    try {
        answer = describe(plugin_host::decodeResponse(
            engine.send("ordelle", plugin_host::encodeMethodCall({argv[1], {}}))));
    } catch (const plugin_host::CodecError& error) {
        answer = std::string("an answer that cannot be read: ") + error.what();
    }
    std::printf("%s answered \"%s\"; expected \"%s\"\n", argv[1], answer.c_str(), argv[2]);
    return answer == argv[2] ? 0 : 1;
}
