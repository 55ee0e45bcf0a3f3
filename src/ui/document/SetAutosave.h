// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include <QObject>
#include <QTimer>

#include "app/AppState.h"
#include "results/Autosave.h"

// Keeps this session's autosave up to date with the set and the windows' texts: a change is
// written a moment later from a copy taken then, so a series that adds runs many times a second is
// copied and written only a few times a second, off this thread.
class TSetAutosave : public QObject {
    Q_OBJECT
public:
    // folder: where every session keeps its autosave.
    TSetAutosave(const TAppState& state, const std::filesystem::path& folder,
                 QObject* parent = nullptr);
    // Unsaved runs the user did not discard stay in the autosave's folder for the next
    // session to offer.
    ~TSetAutosave() override;

    // The folder of the user's state, from the environment.
    static std::filesystem::path UserFolder();

    const std::filesystem::path& Folder() const { return folder_; }
    quillmar::TAutosave& Autosave() { return autosave_; }

    // The set changed.
    void Changed();
    // Where the windows' texts come from, written with the set; and that they changed.
    void KeepSession(std::function<quillmar::TSessionTexts()> session);
    void SessionChanged();
    // Writes the set at once, as after restoring runs another session left; false when the
    // write failed.
    bool SaveNow();

signals:
    // A write ended, with why it failed; from the autosave's thread for a write in the
    // background.
    void Written(const std::optional<quillmar::TFileError>& error);

private:
    void Snapshot();

    const TAppState& state_;
    std::filesystem::path folder_;
    quillmar::TAutosave autosave_;
    std::function<quillmar::TSessionTexts()> session_;
    bool setChanged_ = false; // since the last snapshot: a field typed copies no set
    QTimer delay_;
};
