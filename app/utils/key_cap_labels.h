#pragma once

#include <string>
#include <vector>

#include "app/models/key_set.h"

namespace app {

// The labels of the row of key caps that shows a key set, in the order shown:
// the set's modifiers first, then its other keys, each group in the set's own
// order. A key the program has no name for gets an empty label (a blank cap).
std::vector<std::string> keyCapLabels(const KeySet& keys);

}  // namespace app
