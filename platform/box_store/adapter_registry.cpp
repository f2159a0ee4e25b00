#include "platform/box_store/adapter_registry.h"

#include <stdexcept>
#include <string>

namespace box_store {

void AdapterRegistry::registerAdapter(std::unique_ptr<TypeAdapter> adapter) {
    const int typeId = adapter->typeId();
    if (typeId > maxTypeId) {
        throw std::invalid_argument("Type ids run from 0 to " + std::to_string(maxTypeId) +
                                    ", not " + std::to_string(typeId) + ".");
    }
    if (m_byTypeId.contains(typeId) || m_byRecordType.contains(adapter->recordType())) {
        throw std::logic_error("An adapter for type id " + std::to_string(typeId) +
                               " or for its record type is already registered.");
    }
    m_byRecordType.emplace(adapter->recordType(), adapter.get());
    m_byTypeId.emplace(typeId, std::move(adapter));
}

const TypeAdapter* AdapterRegistry::byTypeId(int typeId) const {
    const auto found = m_byTypeId.find(typeId);
    return found == m_byTypeId.end() ? nullptr : found->second.get();
}

const TypeAdapter* AdapterRegistry::byRecordType(std::type_index type) const {
    const auto found = m_byRecordType.find(type);
    return found == m_byRecordType.end() ? nullptr : found->second;
}

}  // namespace box_store
