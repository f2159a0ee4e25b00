#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace plugin_host {

// A library could not be loaded, or lacks the function asked for; the text
// says why, in the system's words.
class LibraryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A shared library loaded into the process, unloaded when this goes.
class LoadedLibrary final {
public:
    // The path is UTF-8. Throws LibraryError.
    static LoadedLibrary open(const std::string& path);

    // The address of an exported function. Throws LibraryError.
    void* function(const char* name) const;

private:
    explicit LoadedLibrary(std::shared_ptr<void> library) : m_library(std::move(library)) {}

    // The system's handle of the library; its deleter unloads it.
    std::shared_ptr<void> m_library;
};

}  // namespace plugin_host
