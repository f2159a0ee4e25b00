// flushDescriptorToDisk on real files of the C run-time, as QFile hands them over.
#include "platform/box_store/disk_flush.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <sys/stat.h>
#include <windows.h>

#include "tests/wine/checks.h"

namespace {

std::string temporaryPath(const char* name) {
    char folder[MAX_PATH];
    ::GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + name + std::to_string(::GetCurrentProcessId());
}

}  // namespace

int main() {
    Checks checks("disk_flush_test");
    const std::string path = temporaryPath("tally_disk_flush_");
    const char content[] = "frame";

    const int written =
        ::_open(path.c_str(), _O_CREAT | _O_TRUNC | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
    checks.expect(written >= 0, "the file opens for writing");
    checks.expect(::_write(written, content, sizeof(content)) == sizeof(content),
                  "the bytes are written");
    checks.expect(box_store::flushDescriptorToDisk(written), "a written file is flushed");
    ::_close(written);

    char readBack[sizeof(content)] = {};
    const int reading = ::_open(path.c_str(), _O_RDONLY | _O_BINARY);
    checks.expect(::_read(reading, readBack, sizeof(readBack)) == sizeof(content) &&
                      std::string(readBack) == content,
                  "the flushed bytes read back");
    ::_close(reading);

    // A descriptor that is closed has no system handle behind it any more.
    checks.expect(!box_store::flushDescriptorToDisk(reading), "a closed descriptor is refused");

    box_store::flushDirectoryPathToDisk(temporaryPath("").c_str());
    ::_unlink(path.c_str());
    return checks.finish();
}
