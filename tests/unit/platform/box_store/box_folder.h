#pragma once

#include <memory>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "platform/box_store/adapter_registry.h"
#include "platform/box_store/box.h"

namespace box_store::test_support {

// "1D 00 00 00" as bytes; spaces and commas are skipped.
QByteArray hexBytes(const char* hex);
QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);
// A frame around the key and value bytes, with its length and a checksum that
// matches: for frames that the store itself would not write.
QByteArray frameAround(const QByteArray& keyAndValue);

// A temporary directory of boxes, with the store's colour adapter known.
class BoxFolder final {
public:
    BoxFolder();

    const QString& path() const noexcept { return m_path; }
    QString dataPath(const QString& box) const;
    QString compactionPath(const QString& box) const;
    QString lockPath(const QString& box) const;
    const AdapterRegistry& adapters() const noexcept { return m_adapters; }

    std::unique_ptr<Box> open(const QString& box) const;
    QByteArray frame(std::string_view key, const BoxValue& value) const;

private:
    QTemporaryDir m_directory;
    QString m_path;
    AdapterRegistry m_adapters;
};

}  // namespace box_store::test_support
