// SPDX-License-Identifier: GPL-3.0-or-later
#include "SharedAssumptions.h"

namespace quillmar {

namespace {

// Gives default assumptions one common object, found by comparing values; any others get a new
// object at each construction, so only copies share it, not equal values built apart.
const std::shared_ptr<const TCheckAssumptions>& Defaults() {
    static const auto defaults = std::make_shared<const TCheckAssumptions>();
    return defaults;
}

} // namespace

TSharedAssumptions::TSharedAssumptions() : shared_(Defaults()) {}

TSharedAssumptions::TSharedAssumptions(const TCheckAssumptions& assumptions)
    : shared_(assumptions == *Defaults() ? Defaults()
                                         : std::make_shared<const TCheckAssumptions>(assumptions)) {
}

} // namespace quillmar
