// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/SetAutosave.h"

#include <cstdlib>
#include <memory>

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
}

std::filesystem::path TSetAutosave::UserFolder() {
    return quillmar::AutosaveFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

void TSetAutosave::Changed() {
    if (!delay_.isActive())
        delay_.start();
}

void TSetAutosave::SaveNow() {
    delay_.stop();
    autosave_.SaveNow(state_.Set.Contents());
}

void TSetAutosave::Snapshot() {
    autosave_.Save(std::make_shared<const quillmar::TSetContents>(state_.Set.Contents()));
}
