// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "Fixtures.h"

// A set whose points crowd on every item: a few materials, speeds, angles and distances
// repeat, so that many runs share an x, and the thicknesses all lie within a hundredth of a
// millimetre of each other, some of them equal, so that points also coincide.
inline std::vector<quillmar::TTakes> CrowdedRuns(int count) {
    const double V1[] = {3.18, 3.18, 5.4};
    const double n[] = {100, 100, 200, 150};
    const double alpha[] = {30, 30, 45, 90, 30};
    const double h[] = {75, 75, 100, 150, 75};
    std::vector<quillmar::TTakes> runs;
    for (int i = 0; i < count; ++i)
        runs.push_back(Take(V1[i % 3], 15.7 + 0.01 * (i % 4), i % 5 == 0 ? 0.201 : 0.2, n[i % 4],
                            alpha[i % 5], h[i % 5], 0.5 + 0.002 * ((i * 7) % 5 - 2)));
    return runs;
}
