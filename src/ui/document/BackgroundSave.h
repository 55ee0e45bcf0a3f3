// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>

#include <QString>

#include "base/FileError.h"
#include "tables/Ulangs.h"

class QWidget;
class TRunner;

// Writes a file to path, stopping a wait when stop is requested; returns why when it
// cannot. It runs on the worker thread and must touch no widget.
using TFileWrite = std::function<std::optional<quillmar::TFileError>(
    const std::filesystem::path& path, std::stop_token stop)>;

// Saves on the runner's worker thread, so that a write that waits (a pipe with no reader
// yet, a full pipe, a slow disk) never freezes the window: after half a second the runner
// shows the wait with Cancel. A failed save shows its error, a cancelled one says it left
// the file as it was; then finished learns whether every byte was written. The runner must
// be free.
void SaveInBackground(TRunner& runner, QWidget* owner, const quillmar::TLang& lang,
                      const QString& path, TFileWrite write,
                      std::function<void(bool written)> finished = {});
