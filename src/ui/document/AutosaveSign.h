// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>

#include <QLabel>

#include "app/AppState.h"
#include "base/FileError.h"

class TSetAutosave;

// A small sign at the top left of the main window while the set is not being autosaved, why
// in its tooltip: a write failed, the session folder could not be made, or there is no home
// folder to make it in. Not a message box: the work goes on, and the user may save the set to
// a file. A write that succeeds takes it away.
class TAutosaveSign : public QLabel {
    Q_OBJECT
public:
    TAutosaveSign(const TAppState& state, TSetAutosave& autosave, QWidget* window);
    // The texts again, in the language now chosen.
    void Relabel();

private:
    enum class TWhy { None, WriteFailed, FolderFailed, NoHome };
    void Written(const std::optional<quillmar::TFileError>& error);

    const TAppState& state_;
    std::filesystem::path folder_;
    TWhy why_ = TWhy::None;
    quillmar::TFileError error_;
};
