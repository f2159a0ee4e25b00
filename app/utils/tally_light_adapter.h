#pragma once

#include <cstdint>

#include "ordelle/models/tally_light.h"
#include "platform/box_store/type_adapter.h"

namespace app {

// Stores a light as the number of its fields, 7, then for each field its
// index (1 to 7, in field order) and its value with the value's own type
// byte. The state and the colours go through their own adapters, which the
// same store must know.
class TallyLightAdapter final : public box_store::TypedAdapter<ordelle::TallyLight> {
public:
    static constexpr std::uint8_t id = 0;

    std::uint8_t typeId() const override { return id; }
    // Takes the fields in any order; a repeated index counts with its last
    // value, an unknown index is skipped. A missing field or one of another
    // kind fails with BoxTypeError.
    ordelle::TallyLight read(box_store::BoxReader& reader) const override;
    void write(box_store::BoxWriter& writer, const ordelle::TallyLight& light) const override;
};

}  // namespace app
