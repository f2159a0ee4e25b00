#pragma once

#include <functional>

namespace async {

// Runs a function on the event loop, later; callable from any thread. What a
// system API reports on threads of its own (Windows' DNS-SD, IP helper and
// console calls) reaches the program only through this, so that the program's
// logic stays on the loop, and that code builds and is tested without Qt.
using PostToLoop = std::function<void(std::function<void()>)>;

}  // namespace async
