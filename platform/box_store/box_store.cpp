#include "platform/box_store/box_store.h"

#include <stdexcept>

#include <QDir>

#include "platform/box_store/box_errors.h"

namespace box_store {

void BoxStore::registerAdapter(std::unique_ptr<TypeAdapter> adapter) {
    m_adapters.registerAdapter(std::move(adapter));
}

void BoxStore::init(const QString& directory) {
    if (!QDir().mkpath(directory)) {
        throw BoxOpenError("Cannot create the box directory " + directory.toStdString() + ".");
    }
    m_directory = directory;
}

Box& BoxStore::openBox(const QString& name) {
    if (m_directory.isEmpty()) {
        throw std::logic_error("The box store has no directory yet.");
    }
    const QString key = name.toLower();
    if (const auto found = m_boxes.find(key); found != m_boxes.end()) {
        return *found->second;
    }
    auto box = std::make_unique<Box>(m_directory, key, m_adapters);
    return *m_boxes.emplace(key, std::move(box)).first->second;
}

bool BoxStore::isBoxOpen(const QString& name) const {
    return m_boxes.contains(name.toLower());
}

Box& BoxStore::box(const QString& name) const {
    const auto found = m_boxes.find(name.toLower());
    if (found == m_boxes.end()) {
        throw std::logic_error("The box \"" + name.toStdString() + "\" is not open.");
    }
    return *found->second;
}

void BoxStore::close() {
    m_boxes.clear();
}

}  // namespace box_store
