// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "graph/ChartPicture.h"

// The format a picture is saved in: the one its typed suffix names (".png" for PNG, ".jpeg"
// or ".jpg" for JPEG, in any case), else the one of the filter chosen in the dialog. A file
// named f.png then holds a PNG whichever filter was left selected.
TPictureFormat PictureFormatFor(const QString& path, TPictureFormat chosen);
