#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace plugin_host {

class EncodableValue;
using EncodableList = std::vector<EncodableValue>;
// A map keeps its entries in the order they were written.
using EncodableMap = std::vector<std::pair<EncodableValue, EncodableValue>>;
using EncodableBytes = std::vector<std::uint8_t>;

using EncodableVariant = std::variant<std::monostate, bool, std::int32_t, std::int64_t, double,
                                      std::string, EncodableBytes, EncodableList, EncodableMap>;

// One typed value of the standard codec: null (the empty alternative),
// booleans, 32- and 64-bit integers, doubles, UTF-8 texts, byte lists, lists
// and maps.
class EncodableValue : public EncodableVariant {
public:
    using EncodableVariant::EncodableVariant;
    EncodableValue() = default;

    bool isNull() const { return std::holds_alternative<std::monostate>(*this); }

    friend bool operator==(const EncodableValue& left, const EncodableValue& right) {
        return static_cast<const EncodableVariant&>(left) ==
               static_cast<const EncodableVariant&>(right);
    }
};

}  // namespace plugin_host
