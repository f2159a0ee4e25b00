#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <typeindex>

#include "platform/box_store/type_adapter.h"

namespace box_store {

// The adapters that the store knows, by type id and by record type.
class AdapterRegistry final {
public:
    // Type ids run from 0 to 223, so that the type byte (id + 32) fits a byte.
    static constexpr int maxTypeId = 255 - 32;

    // Fails when the id or the record type already has an adapter.
    void registerAdapter(std::unique_ptr<TypeAdapter> adapter);

    // nullptr when none is registered.
    const TypeAdapter* byTypeId(int typeId) const;
    const TypeAdapter* byRecordType(std::type_index type) const;

private:
    std::map<int, std::unique_ptr<TypeAdapter>> m_byTypeId;
    std::map<std::type_index, const TypeAdapter*> m_byRecordType;
};

}  // namespace box_store
