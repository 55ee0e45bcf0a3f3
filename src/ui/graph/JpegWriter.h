// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

class QImage;

// Encodes the image as a baseline JPEG of 24-bit RGB at the given quality (1 to 100) into
// `bytes`. Returns the encoder's message when it fails; the program goes on either way.
std::optional<std::string> EncodeJpeg(const QImage& image, int quality, std::string& bytes);
