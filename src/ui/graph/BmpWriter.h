// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class QImage;

// The image as a Windows bitmap file: BITMAPINFOHEADER, 24 bits a pixel, uncompressed.
std::string EncodeBmp(const QImage& image);
