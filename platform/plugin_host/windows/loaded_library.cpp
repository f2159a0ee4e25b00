#include "platform/plugin_host/loaded_library.h"

#include <algorithm>
#include <windows.h>

namespace plugin_host {
namespace {

std::string systemMessage(DWORD code) {
    char* text = nullptr;
    const DWORD length = ::FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = length > 0 ? std::string(text, length) : std::string();
    ::LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) {
        message.pop_back();
    }
    return message + " (error " + std::to_string(code) + ")";
}

std::wstring widePath(const std::string& utf8) {
    const int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                             static_cast<int>(utf8.size()), nullptr, 0);
    if (length <= 0 && !utf8.empty()) {
        throw LibraryError("the path is not UTF-8");
    }
    std::wstring result(static_cast<size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), result.data(),
                          length);
    // A full path with the altered search order must use the system's separators.
    std::replace(result.begin(), result.end(), L'/', L'\\');
    return result;
}

}  // namespace

LoadedLibrary LoadedLibrary::open(const std::string& path) {
    // Only the given path: a bare name would let the search order pick up a
    // library of the same name from elsewhere.
    const HMODULE library =
        ::LoadLibraryExW(widePath(path).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (library == nullptr) {
        throw LibraryError(systemMessage(::GetLastError()));
    }
    return LoadedLibrary(std::shared_ptr<void>(
        library, [](void* unloaded) { ::FreeLibrary(static_cast<HMODULE>(unloaded)); }));
}

void* LoadedLibrary::function(const char* name) const {
    const FARPROC address = ::GetProcAddress(static_cast<HMODULE>(m_library.get()), name);
    if (address == nullptr) {
        throw LibraryError(systemMessage(::GetLastError()));
    }
    return reinterpret_cast<void*>(address);
}

}  // namespace plugin_host
