#pragma once

#include <map>
#include <memory>

#include <QString>

#include "platform/box_store/adapter_registry.h"
#include "platform/box_store/box.h"
#include "platform/box_store/type_adapter.h"

namespace box_store {

// A directory of boxes, each a file of its own, opened by name. Box names are
// taken in lower case, as their files are named.
class BoxStore final {
public:
    BoxStore() = default;
    BoxStore(const BoxStore&) = delete;
    BoxStore& operator=(const BoxStore&) = delete;
    ~BoxStore() = default;

    // Before any box that holds such records is opened.
    void registerAdapter(std::unique_ptr<TypeAdapter> adapter);

    // Where the boxes live; created with its parents when missing (BoxOpenError
    // when that fails).
    void init(const QString& directory);
    const QString& directory() const noexcept { return m_directory; }

    // Opens the box, or gives it when it is open already. BoxOpenError when it
    // cannot be opened.
    Box& openBox(const QString& name);
    bool isBoxOpen(const QString& name) const;
    // An open box; std::logic_error when it is not open.
    Box& box(const QString& name) const;
    // Closes every open box, releasing their locks.
    void close();

private:
    AdapterRegistry m_adapters;
    QString m_directory;
    std::map<QString, std::unique_ptr<Box>> m_boxes;
};

}  // namespace box_store
