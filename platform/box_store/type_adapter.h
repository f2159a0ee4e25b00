#pragma once

#include <any>
#include <cstdint>
#include <typeindex>
#include <typeinfo>

namespace box_store {

class BoxReader;
class BoxWriter;

// Writes and reads the body of one kind of record. The body follows the type
// byte, which is the adapter's type id plus 32.
class TypeAdapter {
public:
    TypeAdapter() = default;
    TypeAdapter(const TypeAdapter&) = delete;
    TypeAdapter& operator=(const TypeAdapter&) = delete;
    virtual ~TypeAdapter() = default;

    virtual std::uint8_t typeId() const = 0;
    // The C++ type of the records it handles, to find it when writing.
    virtual std::type_index recordType() const = 0;
    virtual std::any readAny(BoxReader& reader) const = 0;
    virtual void writeAny(BoxWriter& writer, const std::any& record) const = 0;
};

// The base of an adapter for records of type T.
template <class T>
class TypedAdapter : public TypeAdapter {
public:
    virtual T read(BoxReader& reader) const = 0;
    virtual void write(BoxWriter& writer, const T& record) const = 0;

    std::type_index recordType() const final { return typeid(T); }
    std::any readAny(BoxReader& reader) const final { return read(reader); }
    void writeAny(BoxWriter& writer, const std::any& record) const final {
        write(writer, std::any_cast<const T&>(record));
    }
};

}  // namespace box_store
