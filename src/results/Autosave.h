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

#include "SetFile.h"
#include "base/StdCompat.h"

namespace quillmar {

// The folder every session keeps its autosave in: $XDG_STATE_HOME/quillmar, or
// ~/.local/state/quillmar when that is not set (or not an absolute path). Empty when neither
// names an absolute folder: there is no autosave then, rather than one in whatever folder the
// program was started from.
std::filesystem::path AutosaveFolder(const char* xdgStateHome, const char* home);

// Makes the folder every session keeps its autosave in, for the user alone, or checks the one
// that is there: a folder (a link to one is followed) that belongs to this user. A folder the
// program did not make keeps its mode. Returns 0 or the error number.
int PrepareStateFolder(const std::filesystem::path& folder);

// A session folder held with flock for as long as this lives. The system lets the lock go
// when the process ends however it ends, so a folder nobody holds belongs to a session that
// is over.
class TSessionLock {
public:
    TSessionLock() = default;
    TSessionLock(TSessionLock&& other) noexcept;
    TSessionLock& operator=(TSessionLock&& other) noexcept;
    ~TSessionLock();
    // Takes the lock of folder without waiting; empty when another holds it, it has none, or
    // the folder or its lock is not this user's own as a session makes them.
    static std::optional<TSessionLock> Take(const std::filesystem::path& folder);
    // Makes a new locked session folder in parent; the folder gets its final name only once
    // it is locked. Empty with errno set on failure.
    static std::optional<TSessionLock> MakeIn(const std::filesystem::path& parent);
    const std::filesystem::path& Folder() const { return folder_; }
    // Removes the files a session writes in its folder, and the folder once that leaves it
    // empty; anything else put there stays. Then lets the lock go.
    void RemoveFolder();
    // Gives the folder a name no session has, so that it is never offered again, and lets the
    // lock go. Returns the new name, or empty when it could not be renamed.
    std::filesystem::path SetAside();

private:
    std::filesystem::path folder_;
    int fd_ = -1;
};

// This session's autosave: the set written in the set file format, through the safe file
// writer, on a thread of its own, to a locked folder of this session. A set handed over
// while another is being written replaces any set still waiting, so a burst of changes costs
// one write. Destroying it is the clean end: its folder goes.
class TAutosave {
public:
    explicit TAutosave(const std::filesystem::path& parent);
    ~TAutosave();
    TAutosave(const TAutosave&) = delete;
    TAutosave& operator=(const TAutosave&) = delete;

    // The system's text when the session folder could not be made; nothing is saved then.
    const std::optional<std::string>& FolderError() const { return folderError_; }
    std::filesystem::path File() const;

    void Save(std::shared_ptr<const TSetContents> set);
    // The windows' texts written with the set from now on, the set handed over last written
    // again with them.
    void SaveSession(TSessionTexts session);
    // Writes the set now on the calling thread, after the write going on if any.
    std::optional<std::string> SaveNow(const TSetContents& set);
    // Waits until every set handed over is written.
    void Flush();
    // The text of the last write that failed, cleared by the next that succeeds.
    std::optional<std::string> LastError() const;
    // Called on the writer's thread after every write in the background with its outcome
    // (the error's text, or empty); set before the first Save.
    void OnWritten(std::function<void(const std::optional<std::string>&)> written);

private:
    void Write(std::stop_token stop);
    // The texts of the set's runs, made only for runs not in the set written last: a set
    // mostly grows at its end.
    const std::vector<std::string>& RunTexts(std::shared_ptr<const TSetContents> set);

    TSessionLock lock_;
    std::optional<std::string> folderError_;
    mutable std::mutex mutex_;
    std::condition_variable_any changed_;
    std::shared_ptr<const TSetContents> waiting_;
    // The set handed over last, and the windows' texts.
    std::shared_ptr<const TSetContents> last_;
    TSessionTexts session_;
    bool writing_ = false;
    std::optional<std::string> lastError_;
    std::function<void(const std::optional<std::string>&)> onWritten_;
    // The writer's own.
    std::shared_ptr<const TSetContents> written_;
    std::vector<std::string> texts_;
    std::jthread writer_; // last: started once the rest is ready
};

// A session's autosave that could not be restored: its folder was given another name so that
// it is not offered again, and stays for the user to look into.
struct TSetAsideSession {
    std::filesystem::path folder; // the new name; empty when even renaming failed
    TSetRefusal reason;
};

// A session's autosave offered for restoring.
struct TOrphanSession {
    std::filesystem::path file;
    std::filesystem::file_time_type written;
    std::size_t runs = 0;
};

// What restoring the sessions gave.
struct TRestored {
    // The runs of the sessions restored, oldest first, each series a group, under the
    // assumptions of the last.
    TSetContents set;
    TSessionTexts session;                  // the windows' texts of the last session restored
    std::vector<TSetAsideSession> setAside; // the sessions whose runs did not reproduce
    bool cancelled = false;                 // then nothing was set aside
};

// The autosaves of sessions that are over without having removed them (a crash, a kill, a
// power cut), each held by this session until it is restored or discarded, so that two
// sessions starting together never both offer it. Only folders this user owns, made as a
// session makes them, are ever looked into.
class TOrphanAutosaves {
public:
    // Sessions whose lock nobody holds; those that left no set file are removed at once, those
    // whose set file cannot be read are set aside.
    static TOrphanAutosaves Claim(const std::filesystem::path& parent);
    // Their set files, oldest first.
    std::vector<std::filesystem::path> Files() const;
    std::vector<TOrphanSession> Sessions() const { return sessions_; }
    // The sessions set aside since they were claimed, each to be told once.
    const std::vector<TSetAsideSession>& SetAside() const { return setAside_; }
    // Lets the session of file go, leaving it as it is.
    void Leave(const std::filesystem::path& file);
    // Makes each session's runs again; a session whose runs are refused is set aside and the
    // others restored. Their folders stay until Remove.
    TRestored Restore(const TRunControl& control = {});
    // Removes their folders, temporary files of a write cut short included.
    void Remove();

private:
    void SetAside(std::size_t index, TSetRefusal reason);

    std::vector<TSessionLock> locks_;
    std::vector<TOrphanSession> sessions_; // beside locks_
    std::vector<TSetAsideSession> setAside_;
};

} // namespace quillmar
