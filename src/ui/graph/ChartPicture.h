// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

class QChartView;

// The graph's picture formats, in the order of its save dialog's filters.
enum class TPictureFormat { Jpeg, Bmp, Png, Svg };

// The chart the view shows, as a file of the format. Raster pictures are the view's own
// anti-aliased image, pixel for pixel at its size; SVG draws the same scene as vectors.
// Returns the encoder's message when it fails.
std::optional<std::string> EncodeChart(QChartView& view, TPictureFormat format, std::string& bytes);
