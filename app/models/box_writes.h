#pragma once

#include <optional>
#include <string>

namespace app {

// Whether the boxes take what the program writes. A failed write (a full disk) leaves what the
// server remembers behind what it shows, until a later write succeeds.
struct BoxWrites {
    // Why the last write failed; none while writes succeed.
    std::optional<std::string> failure;

    bool isFailing() const { return failure.has_value(); }

    friend bool operator==(const BoxWrites&, const BoxWrites&) = default;
};

// "BoxWrites(failure: null)" or "BoxWrites(failure: <why>)"
std::string toString(const BoxWrites& writes);

}  // namespace app
