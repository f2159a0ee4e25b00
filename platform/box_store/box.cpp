#include "platform/box_store/box.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/box_store/box_errors.h"
#include "platform/error_hook/uncaught_error_hook.h"

namespace box_store {

Box::Box(const QString& directory, const QString& name, const AdapterRegistry& adapters)
    : m_name(name.toLower()), m_adapters(adapters) {
    try {
        m_files = std::make_unique<BoxFiles>(directory, m_name);
        read();
    } catch (const std::exception& error) {
        throw BoxOpenError("Cannot open the box \"" + m_name.toStdString() + "\" in " +
                           directory.toStdString() + ": " + error.what());
    }
}

void Box::read() {
    const QByteArray bytes = m_files->readAll();
    const qsizetype intactLength =
        readFrames(bytes, m_adapters, [this](Frame frame) { apply(std::move(frame)); });
    if (intactLength < bytes.size()) {
        m_files->cutAt(intactLength);
    }
}

void Box::apply(Frame frame) {
    ++m_frameCount;
    if (!frame.value) {
        m_entries.erase(frame.key);
        return;
    }
    m_entries.insert_or_assign(
        std::move(frame.key),
        Entry{std::move(*frame.value), frame.bytes.toByteArray(), frame.offset});
}

std::optional<BoxValue> Box::get(std::string_view key) const {
    const auto found = m_entries.find(BoxKey(std::string(key)));
    if (found == m_entries.end()) {
        return std::nullopt;
    }
    return found->second.value;
}

std::vector<BoxKey> Box::keys() const {
    std::vector<BoxKey> keys;
    keys.reserve(m_entries.size());
    for (const auto& [key, entry] : m_entries) {
        keys.push_back(key);
    }
    return keys;
}

void Box::put(std::string_view key, const BoxValue& value) {
    QByteArray frame = encodeFrame(key, value, m_adapters);
    const qint64 offset = m_files->size();
    m_files->append(frame);
    m_entries.insert_or_assign(BoxKey(std::string(key)), Entry{value, std::move(frame), offset});
    ++m_frameCount;
    if (needsCompaction()) {
        // Nobody waits for the compaction; the box stays as it was when it fails.
        errors::runGuarded([this] { compact(); });
    }
}

bool Box::needsCompaction() const {
    const std::size_t superseded = m_frameCount - m_entries.size();
    return superseded > compactionMinSuperseded &&
           superseded * 100 > m_entries.size() * compactionMinPercentOfKeys;
}

void Box::compact() {
    std::vector<Entry*> inFileOrder;
    inFileOrder.reserve(m_entries.size());
    for (auto& [key, entry] : m_entries) {
        inFileOrder.push_back(&entry);
    }
    std::ranges::sort(inFileOrder, {}, [](const Entry* entry) { return entry->offset; });

    QByteArray content;
    std::vector<qint64> newOffsets;
    newOffsets.reserve(inFileOrder.size());
    for (const Entry* entry : inFileOrder) {
        newOffsets.push_back(content.size());
        content.append(entry->frame);
    }
    m_files->replaceWith(content);

    for (std::size_t index = 0; index < inFileOrder.size(); ++index) {
        inFileOrder[index]->offset = newOffsets[index];
    }
    m_frameCount = m_entries.size();
}

}  // namespace box_store
