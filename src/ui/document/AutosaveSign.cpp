// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/AutosaveSign.h"

#include <QDir>

#include "app/QtText.h"
#include "document/SetAutosave.h"
#include "tables/FileErrorText.h"

namespace {

// In the strip above the fields, at its left: the run count stands at its right.
constexpr int SignLeft = 8;
constexpr int SignHeight = 16;

} // namespace

// A folder error is already known here, so the sign can show before any write is tried. An empty
// folder path is what tells NoHome from FolderFailed.
TAutosaveSign::TAutosaveSign(const TAppState& state, TSetAutosave& autosave, QWidget* window)
    : QLabel(window), state_(state), folder_(autosave.Folder()) {
    setObjectName(QStringLiteral("AutosaveSign"));
    setStyleSheet(QStringLiteral("color: #b00000;"));
    if (const auto& error = autosave.Autosave().FolderError()) {
        why_ = folder_.empty() ? TWhy::NoHome : TWhy::FolderFailed;
        error_ = *error;
    }
    // Written comes from the autosave's own thread: queued, it is shown on this one.
    connect(&autosave, &TSetAutosave::Written, this, &TAutosaveSign::Written);
    Relabel();
}

// Each result replaces the reason shown before, a folder failure included. After a success error_
// keeps its old value, which Relabel does not show under None.
void TAutosaveSign::Written(const std::optional<quillmar::TFileError>& error) {
    why_ = error ? TWhy::WriteFailed : TWhy::None;
    if (error)
        error_ = *error;
    Relabel();
}

// Builds the texts afresh from why_ and error_, so a change of language needs no new event.
void TAutosaveSign::Relabel() {
    using quillmar::TAutosaveText;
    const quillmar::TLang& lang = state_.Lang();
    const QString folder = QDir::toNativeSeparators(Q(folder_.string()));
    const QString why = Q(quillmar::FileErrorText(error_, lang));
    switch (why_) {
    case TWhy::None:
        hide();
        return;
    case TWhy::WriteFailed:
        // Both values go into one arg() call, so a %1 or %2 inside the folder's name is not taken
        // for a placeholder.
        setToolTip(Q(lang.Autosave[TAutosaveText::WriteFailed]).arg(folder, why));
        break;
    case TWhy::FolderFailed:
        setToolTip(Q(lang.Autosave[TAutosaveText::FolderFailed]).arg(folder, why));
        break;
    case TWhy::NoHome:
        setToolTip(Q(lang.Autosave[TAutosaveText::NoHome]));
        break;
    }
    setText(QStringLiteral("⚠ ") + Q(lang.Autosave[TAutosaveText::Sign]));
    // Set after the text, because the width comes from the size hint for it.
    setGeometry(SignLeft, 0, sizeHint().width(), SignHeight);
    show();
}
