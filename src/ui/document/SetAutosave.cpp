// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/SetAutosave.h"

#include <cstdlib>
#include <memory>
#include <utility>

namespace {

// Well within the second a change may wait, with room for a write going on, and long enough
// to gather a series' batches.
constexpr int DelayMs = 100;

} // namespace

TSetAutosave::TSetAutosave(const TAppState& state, const std::filesystem::path& folder,
                           QObject* parent)
    : QObject(parent), state_(state), folder_(folder), autosave_(folder) {
    delay_.setSingleShot(true);
    delay_.setInterval(DelayMs);
    connect(&delay_, &QTimer::timeout, this, &TSetAutosave::Snapshot);
    autosave_.OnWritten(
        [this](const std::optional<quillmar::TFileError>& error) { emit Written(error); });
}

TSetAutosave::~TSetAutosave() {
    if (state_.Set.Unsaved() && state_.DiscardedRevision != state_.Set.Revision()) {
        SaveNow();
        autosave_.KeepFolder();
    }
}

std::filesystem::path TSetAutosave::UserFolder() {
    return quillmar::AutosaveFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

void TSetAutosave::Changed() {
    setChanged_ = true;
    SessionChanged();
}

void TSetAutosave::KeepSession(std::function<quillmar::TSessionTexts()> session) {
    session_ = std::move(session);
}

void TSetAutosave::SessionChanged() {
    if (!delay_.isActive())
        delay_.start();
}

bool TSetAutosave::SaveNow() {
    delay_.stop();
    setChanged_ = false;
    if (session_)
        autosave_.SaveSession(session_());
    const auto error = autosave_.SaveNow(state_.Set.Contents());
    emit Written(error);
    return !error;
}

// The texts first: with the set following, the two make one write.
void TSetAutosave::Snapshot() {
    if (session_)
        autosave_.SaveSession(session_());
    if (std::exchange(setChanged_, false))
        autosave_.Save(std::make_shared<const quillmar::TSetContents>(state_.Set.Contents()));
}
