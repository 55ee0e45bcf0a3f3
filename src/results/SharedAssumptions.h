// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "solver/Assumptions.h"

namespace quillmar {

// The assumptions a run's check and plan rest on, kept with the run and shared by every run made
// under the same ones: a set of 100 000 runs of one job holds them once. A value to its users:
// copies compare by what they hold, and what they hold never changes; another set of
// assumptions is another object. What the set keeps per run (the gun, the wire, a calibration)
// is a member of TCheckAssumptions with its entry in AssumptionTable, and rides along here.
class TSharedAssumptions {
public:
    // The defaults, one object for every run that has no others.
    TSharedAssumptions();
    // A value stands for its own share.
    TSharedAssumptions(const TCheckAssumptions& assumptions);

    const TCheckAssumptions& Get() const { return *shared_; }
    // The one object these copies share: runs of one share hold the same.
    const void* Share() const { return shared_.get(); }

    bool operator==(const TSharedAssumptions& other) const {
        return shared_ == other.shared_ || *shared_ == *other.shared_;
    }

private:
    std::shared_ptr<const TCheckAssumptions> shared_;
};

} // namespace quillmar
