#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/box_store/box_errors.h"

namespace box_store {

struct BoxMapEntry;

// One stored value: an integer, a text, a list of integers, a map (entries in
// their stored order, keys and values being stored values themselves), or a
// record of a kind that a registered adapter writes and reads.
class BoxValue {
public:
    using IntegerList = std::vector<std::int64_t>;
    using Map = std::vector<BoxMapEntry>;

    enum class Kind { integer, text, integerList, map, record };

    // Defined where a map entry is a complete type, which its copies need.
    static BoxValue integer(std::int64_t value);
    static BoxValue text(std::string value);
    static BoxValue integerList(IntegerList values);
    static BoxValue map(Map entries);
    // A record read back by an adapter, whose kind only the adapter knows.
    static BoxValue recordOf(std::any object);
    template <class T>
    static BoxValue record(T object);

    Kind kind() const noexcept { return static_cast<Kind>(m_data.index()); }

    // Each accessor fails with a BoxTypeError when the value is of another kind.
    std::int64_t asInteger() const { return as<std::int64_t>("an integer"); }
    const std::string& asText() const { return as<std::string>("a text"); }
    const IntegerList& asIntegerList() const { return as<IntegerList>("a list of integers"); }
    const Map& asMap() const { return as<Map>("a map"); }
    const std::any& recordObject() const { return as<Record>("a record").object; }
    template <class T>
    const T& asRecord() const {
        const T* object = std::any_cast<T>(&recordObject());
        if (object == nullptr) {
            throw BoxTypeError("The stored record is of another kind.");
        }
        return *object;
    }

private:
    struct Record {
        std::any object;
    };
    // In the order of Kind.
    using Data = std::variant<std::int64_t, std::string, IntegerList, Map, Record>;

    explicit BoxValue(Data data);

    template <class T>
    const T& as(const char* expected) const {
        const T* value = std::get_if<T>(&m_data);
        if (value == nullptr) {
            throw BoxTypeError(std::string("The stored value is not ") + expected + ".");
        }
        return *value;
    }

    Data m_data;
};

struct BoxMapEntry {
    BoxValue key;
    BoxValue value;
};

template <class T>
BoxValue BoxValue::record(T object) {
    return recordOf(std::any(std::move(object)));
}

}  // namespace box_store
