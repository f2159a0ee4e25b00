#include "app/models/box_writes.h"

namespace app {

std::string toString(const BoxWrites& writes) {
    return "BoxWrites(failure: " + writes.failure.value_or("null") + ")";
}

}  // namespace app
