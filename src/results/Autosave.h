// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <vector>

#include "SessionFolder.h"
#include "SetFile.h"
#include "base/FileError.h"
#include "base/StdCompat.h"

namespace quillmar {

// The folder every session keeps its autosave in: $XDG_STATE_HOME/quillmar, or
// ~/.local/state/quillmar when that is not set (or not an absolute path). Empty when neither
// names an absolute folder: there is no autosave then, rather than one in whatever folder the
// program was started from.
std::filesystem::path AutosaveFolder(const char* xdgStateHome, const char* home);

// This session's autosave: the set written in the set file format, through the safe file
// writer, on a thread of its own, to a locked folder of this session. A set handed over
// while another is being written replaces any set still waiting, so a burst of changes costs
// one write. Destroying it is the clean end: its folder goes, unless it is to be kept.
class TAutosave {
public:
    explicit TAutosave(const std::filesystem::path& parent);
    ~TAutosave();
    TAutosave(const TAutosave&) = delete;
    TAutosave& operator=(const TAutosave&) = delete;

    // Why the session folder could not be made (ENOENT: there is no folder to make it in);
    // nothing is saved then.
    const std::optional<TFileError>& FolderError() const { return folderError_; }
    std::filesystem::path File() const;

    void Save(std::shared_ptr<const TSetContents> set);
    // The windows' texts written with the set from now on, the set handed over last written
    // again with them.
    void SaveSession(TSessionTexts session);
    // Writes the set now on the calling thread, after the write going on if any.
    std::optional<TFileError> SaveNow(const TSetContents& set);
    // Waits until every set handed over is written.
    void Flush();
    // The set holds runs no other file keeps: the end writes whatever still waits and leaves
    // the folder, as a session that ended without closing leaves it, for the next session to
    // offer.
    void KeepFolder() { keep_ = true; }
    // Why the last write failed, cleared by the next that succeeds.
    std::optional<TFileError> LastError() const;
    // Called on the writer's thread after every write in the background with its outcome
    // (why it failed, or empty); set before the first Save.
    void OnWritten(std::function<void(const std::optional<TFileError>&)> written);

private:
    void Write(std::stop_token stop);
    // The texts of the set's runs, made only for runs not in the set written last: a set
    // mostly grows at its end.
    const std::vector<std::string>& RunTexts(std::shared_ptr<const TSetContents> set);

    TSessionLock lock_;
    std::optional<TFileError> folderError_;
    mutable std::mutex mutex_;
    std::condition_variable_any changed_;
    std::shared_ptr<const TSetContents> waiting_;
    // The set handed over last, and the windows' texts.
    std::shared_ptr<const TSetContents> last_;
    TSessionTexts session_;
    bool writing_ = false;
    bool keep_ = false;
    std::optional<TFileError> lastError_;
    std::function<void(const std::optional<TFileError>&)> onWritten_;
    // The writer's own.
    std::shared_ptr<const TSetContents> written_;
    std::vector<std::string> texts_;
    std::jthread writer_; // last: started once the rest is ready
};

} // namespace quillmar
