#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <QByteArray>
#include <QString>

#include "platform/box_store/adapter_registry.h"
#include "platform/box_store/box_files.h"
#include "platform/box_store/box_value.h"
#include "platform/box_store/frame.h"

namespace box_store {

// One open box: the current value of every key in memory, over a data file
// to which each write appends a frame.
class Box final {
public:
    // Compaction starts when more than this many frames are superseded...
    static constexpr std::size_t compactionMinSuperseded = 60;
    // ...and they are more than this share, in percent, of the keys.
    static constexpr std::size_t compactionMinPercentOfKeys = 15;

    // Opens the box in the directory (which exists): takes its lock, settles an
    // interrupted compaction, reads the frames and cuts off a damaged tail.
    // Fails with BoxOpenError naming the box, the directory and the reason.
    Box(const QString& directory, const QString& name, const AdapterRegistry& adapters);
    Box(const Box&) = delete;
    Box& operator=(const Box&) = delete;
    ~Box() = default;

    const QString& name() const noexcept { return m_name; }

    // The key's current value; none when it has none.
    std::optional<BoxValue> get(std::string_view key) const;
    // The keys that have a value, sorted.
    std::vector<BoxKey> keys() const;

    // Appends the frame that sets the key; the value is visible at once. When
    // the write fails, the file ends where it did, the key keeps its previous
    // value and BoxWriteError is thrown. A value that cannot be encoded (a
    // record without an adapter, a key over 255 bytes) fails before anything
    // is written. A compaction that the write starts and that fails is
    // reported to the uncaught-error hook: the write itself stands.
    void put(std::string_view key, const BoxValue& value);

    // Rewrites the data file with only the current frame of each key, in file
    // order. Fails with BoxWriteError and leaves the box as it was.
    void compact();

private:
    struct Entry {
        BoxValue value;
        QByteArray frame;
        qint64 offset;
    };

    void read();
    void apply(Frame frame);
    bool needsCompaction() const;

    QString m_name;
    const AdapterRegistry& m_adapters;
    std::unique_ptr<BoxFiles> m_files;
    std::map<BoxKey, Entry> m_entries;
    // Every frame in the data file, current or superseded.
    std::size_t m_frameCount = 0;
};

}  // namespace box_store
