// SPDX-License-Identifier: GPL-3.0-or-later
#include "Autosave.h"

#include <cerrno>
#include <chrono>
#include <utility>

#include "SetFile.h"
#include "base/FileReplace.h"

namespace quillmar {

namespace fs = std::filesystem;

// Keeps the newest set on disk through one background thread. Save and SaveSession leave a set in
// waiting_ under mutex_ and notify; Write takes it out, writes the file with the mutex released
// and notifies again, which is what Flush and SaveNow wait for. When the session folder cannot be
// made, folderError_ is set, no thread starts and the saving calls return early.
fs::path AutosaveFolder(const char* xdgStateHome, const char* home) {
    if (xdgStateHome && fs::path(xdgStateHome).is_absolute())
        return fs::path(xdgStateHome) / "quillmar";
    if (home && fs::path(home).is_absolute())
        return fs::path(home) / ".local" / "state" / "quillmar";
    return {};
}

TAutosave::TAutosave(const fs::path& parent) {
    if (parent.empty()) {
        folderError_ = TFileError{ENOENT, {}};
        return;
    }
    if (auto lock = TSessionLock::MakeIn(parent)) {
        lock_ = std::move(*lock);
        writer_ = std::jthread([this](std::stop_token stop) { Write(stop); });
    } else {
        folderError_ = TFileError{errno, {}};
    }
}

TAutosave::~TAutosave() {
    if (writer_.joinable()) {
        // Flush comes before the stop request, which could otherwise end the writer with a set
        // still waiting. The folder is removed only after the join, when the writer can no longer
        // write into it.
        if (keep_)
            Flush();
        writer_.request_stop();
        writer_.join();
    }
    if (!keep_)
        lock_.RemoveFolder();
}

fs::path TAutosave::File() const {
    return lock_.Folder() / SessionSetName;
}

void TAutosave::Save(std::shared_ptr<const TSetContents> set) {
    if (folderError_)
        return;
    {
        const std::lock_guard lock(mutex_);
        last_ = set;
        waiting_ = std::move(set);
    }
    changed_.notify_all();
}

void TAutosave::SaveSession(TSessionTexts session) {
    if (folderError_)
        return;
    {
        const std::lock_guard lock(mutex_);
        if (session_ == session)
            return;
        session_ = std::move(session);
        // Before any set is handed over last_ is null, so nothing is written yet and the texts go
        // out with the first set.
        waiting_ = last_;
    }
    changed_.notify_all();
}

// The mutex is held through the whole write, so the writer cannot start one of its own meanwhile.
// The run texts are made afresh here, since texts_ and written_ belong to the writer's thread.
std::optional<TFileError> TAutosave::SaveNow(const TSetContents& set) {
    if (folderError_)
        return folderError_;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !writing_; });
    // What waited is older than this set.
    waiting_.reset();
    last_ = std::make_shared<const TSetContents>(set);
    auto error = WriteFileReplacing(File(), SetFileBytes(set, session_));
    lastError_ = error;
    return error;
}

void TAutosave::Flush() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !writing_ && !waiting_; });
}

std::optional<TFileError> TAutosave::LastError() const {
    const std::lock_guard lock(mutex_);
    return lastError_;
}

void TAutosave::OnWritten(std::function<void(const std::optional<TFileError>&)> written) {
    const std::lock_guard lock(mutex_);
    onWritten_ = std::move(written);
}

// Reuses the texts of the leading runs that are unchanged. If five runs were written and the third
// has changed, same is 2 and every text from the third on is made again.
const std::vector<std::string>& TAutosave::RunTexts(std::shared_ptr<const TSetContents> set) {
    const std::vector<TTakes>& takes = set->takes;
    std::size_t same = 0;
    if (written_) {
        const std::vector<TTakes>& before = written_->takes;
        while (same < std::min(takes.size(), before.size()) && takes[same] == before[same])
            ++same;
    }
    texts_.resize(same);
    const std::vector<std::size_t> assumptions = SetRunAssumptions(takes);
    for (std::size_t i = same; i < takes.size(); ++i)
        texts_.push_back(SetRunText(takes[i], assumptions[i]));
    written_ = std::move(set);
    return texts_;
}

void TAutosave::Write(std::stop_token stop) {
    using namespace std::chrono;
    // Every write puts the whole file on disk again, so a set that grows by the thousand, as a
    // long series grows it, would keep a core busy; a pause after each write, as long as a few
    // writes but short enough that a change is on disk within a second, bounds the share.
    constexpr int PauseWrites = 3;
    constexpr milliseconds LongestPause{500};
    std::unique_lock lock(mutex_);
    while (WaitUntilDone(changed_, lock, stop, [this] { return waiting_ != nullptr; })) {
        // The move leaves waiting_ null, so a set saved during the write can queue. writing_ is
        // set before unlocking, or Flush could find nothing waiting and return too early.
        const auto set = std::move(waiting_);
        const TSessionTexts session = session_;
        writing_ = true;
        lock.unlock();
        const auto start = steady_clock::now();
        auto error = WriteFileReplacing(File(), SetFileBytes(*set, RunTexts(set), session));
        // A write of 40 ms is followed by a pause of 120 ms; one of 200 ms would give 600 ms and
        // is cut to 500.
        const auto pause = std::min<steady_clock::duration>(
            (steady_clock::now() - start) * PauseWrites, LongestPause);
        // The mutex is free here but writing_ is still true: the callback may call Save, while
        // SaveNow or Flush from it would wait forever.
        if (onWritten_)
            onWritten_(error);
        lock.lock();
        writing_ = false;
        lastError_ = std::move(error);
        changed_.notify_all();
        WaitForDone(changed_, lock, stop, pause, [] { return false; });
    }
}

} // namespace quillmar
