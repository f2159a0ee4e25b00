// Opens a box from arbitrary file contents. Every input must end in a clean
// BoxOpenError or in a recovered box; a recovered box must then open again
// unchanged, also after a compaction.
//
// The first byte chooses which files hold the rest: the data file (0), the
// compaction file alone (1) or both (2), as a crash may leave them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include "app/utils/device_state_adapter.h"
#include "app/utils/tally_light_adapter.h"
#include "platform/box_store/adapter_registry.h"
#include "platform/box_store/box.h"
#include "platform/box_store/box_errors.h"
#include "platform/box_store/box_files.h"
#include "platform/box_store/color_adapter.h"

namespace {

using box_store::Box;
using box_store::BoxFiles;
using box_store::BoxKey;

const QString boxName = QStringLiteral("fuzz");

// The program's own adapters, so that records are read as the program reads them.
struct FuzzFolder {
    FuzzFolder() {
        adapters.registerAdapter(std::make_unique<app::TallyLightAdapter>());
        adapters.registerAdapter(std::make_unique<app::DeviceStateAdapter>());
        adapters.registerAdapter(std::make_unique<box_store::ColorAdapter>());
    }
    QString path(const char* extension) const {
        return directory.path() + '/' + boxName + QLatin1String(extension);
    }

    QTemporaryDir directory;
    box_store::AdapterRegistry adapters;
};

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        std::abort();
    }
}

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzFolder folder;
    if (size == 0) {
        return 0;
    }
    const QByteArray content(reinterpret_cast<const char*>(data + 1),
                             static_cast<qsizetype>(size - 1));
    QFile::remove(folder.path(BoxFiles::dataExtension));
    QFile::remove(folder.path(BoxFiles::compactionExtension));
    const int layout = data[0] % 3;
    if (layout != 1) {
        writeFile(folder.path(BoxFiles::dataExtension), content);
    }
    if (layout != 0) {
        writeFile(folder.path(BoxFiles::compactionExtension), content);
    }

    std::vector<BoxKey> keys;
    try {
        const Box box(folder.directory.path(), boxName, folder.adapters);
        keys = box.keys();
    } catch (const box_store::BoxOpenError&) {
        return 0;
    }
    const qint64 recoveredSize = QFile(folder.path(BoxFiles::dataExtension)).size();
    check(recoveredSize <= content.size());
    check(!QFile::exists(folder.path(BoxFiles::compactionExtension)));
    {
        Box box(folder.directory.path(), boxName, folder.adapters);
        check(box.keys() == keys);
        check(QFile(folder.path(BoxFiles::dataExtension)).size() == recoveredSize);
        box.compact();
    }
    const Box compacted(folder.directory.path(), boxName, folder.adapters);
    check(compacted.keys() == keys);
    return 0;
}
