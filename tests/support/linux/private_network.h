#pragma once

#include <string>
#include <vector>

namespace testing_support {

// Moves the calling process into a network namespace of its own, so that a
// test may change interfaces and send multicast without touching the
// machine's network. Fails the test (with the reason) when the kernel refuses.
// Each test case runs as a process of its own, so nothing needs undoing.
void enterPrivateNetwork();

// Runs `ip` with the arguments in the current namespace; fails the test when
// it does not exit with 0.
void ip(const std::vector<std::string>& arguments);

}  // namespace testing_support
