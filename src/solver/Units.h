// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <numbers>

namespace quillmar {

// The user types millimetres, revolutions per minute and degrees; the search works in metres,
// revolutions per second and radians. Each conversion is the one operation the model makes,
// so that a figure converted anywhere is the same to the last bit: x / 1000 and x * 0.001
// differ there.
inline constexpr double MmToM(double mm) {
    return mm / 1000;
}
inline constexpr double MToMm(double m) {
    return m * 1000;
}
inline constexpr double RpmToRps(double rpm) {
    return rpm / 60;
}
inline constexpr double RpsToRpm(double rps) {
    return rps * 60;
}
inline constexpr double DegToRad(double degrees) {
    return degrees * std::numbers::pi / 180;
}

} // namespace quillmar
