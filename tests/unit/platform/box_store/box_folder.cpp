#include "tests/unit/platform/box_store/box_folder.h"

#include <stdexcept>

#include <QFile>
#include <QtEndian>
#include <zlib.h>

#include "platform/box_store/box_files.h"
#include "platform/box_store/color_adapter.h"
#include "platform/box_store/frame.h"

namespace box_store::test_support {

QByteArray hexBytes(const char* hex) {
    return QByteArray::fromHex(QByteArray(hex));
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read " + path.toStdString());
    }
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

QByteArray frameAround(const QByteArray& keyAndValue) {
    char number[4];
    qToLittleEndian(static_cast<quint32>(keyAndValue.size() + 8), number);
    QByteArray frame = QByteArray(number, 4) + keyAndValue;
    qToLittleEndian(static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef*>(frame.data()),
                                               static_cast<uInt>(frame.size()))),
                    number);
    return frame + QByteArray(number, 4);
}

BoxFolder::BoxFolder() : m_path(m_directory.path()) {
    m_adapters.registerAdapter(std::make_unique<ColorAdapter>());
}

QString BoxFolder::dataPath(const QString& box) const {
    return m_path + '/' + box + BoxFiles::dataExtension;
}

QString BoxFolder::compactionPath(const QString& box) const {
    return m_path + '/' + box + BoxFiles::compactionExtension;
}

QString BoxFolder::lockPath(const QString& box) const {
    return m_path + '/' + box + BoxFiles::lockExtension;
}

std::unique_ptr<Box> BoxFolder::open(const QString& box) const {
    return std::make_unique<Box>(m_path, box, m_adapters);
}

QByteArray BoxFolder::frame(std::string_view key, const BoxValue& value) const {
    return encodeFrame(key, value, m_adapters);
}

}  // namespace box_store::test_support
