// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>

#include "base/StdCompat.h"

namespace quillmar {

// How far a run has come.
struct TRunProgress {
    double share = 0.0;       // of the distance range walked, 0 to 1
    std::size_t accepted = 0; // modes accepted so far
};

// What a front end gives a run that it may want to stop or follow: a stop request, checked
// once per distance (and now and then within a very long angle range), and a progress report,
// made at most once per distance on the running thread. Both may be left empty.
struct TRunControl {
    std::stop_token stop;
    std::function<void(const TRunProgress&)> onProgress;
};

} // namespace quillmar
