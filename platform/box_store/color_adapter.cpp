#include "platform/box_store/color_adapter.h"

#include "platform/box_store/box_reader.h"
#include "platform/box_store/box_writer.h"

namespace box_store {

ArgbColor ColorAdapter::read(BoxReader& reader) const {
    return static_cast<ArgbColor>(reader.readInteger());
}

void ColorAdapter::write(BoxWriter& writer, const ArgbColor& color) const {
    writer.writeInteger(color);
}

}  // namespace box_store
