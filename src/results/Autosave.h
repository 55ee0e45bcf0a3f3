// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <vector>

#include "Takes.h"
#include "base/StdCompat.h"

namespace quillmar {

// The folder every session keeps its autosave in: $XDG_STATE_HOME/quillmar, or
// ~/.local/state/quillmar when that is not set (or not an absolute path).
std::filesystem::path AutosaveFolder(const char* xdgStateHome, const char* home);

// A session folder held with flock for as long as this lives. The system lets the lock go
// when the process ends however it ends, so a folder nobody holds belongs to a session that
// is over.
class TSessionLock {
public:
    TSessionLock() = default;
    TSessionLock(TSessionLock&& other) noexcept;
    TSessionLock& operator=(TSessionLock&& other) noexcept;
    ~TSessionLock();
    // Takes the lock of folder without waiting; empty when another holds it or it has none.
    static std::optional<TSessionLock> Take(const std::filesystem::path& folder);
    // Makes a new locked session folder in parent; the folder gets its final name only once
    // it is locked. Empty with errno set on failure.
    static std::optional<TSessionLock> MakeIn(const std::filesystem::path& parent);
    const std::filesystem::path& Folder() const { return folder_; }
    // Removes the folder with everything in it, then lets the lock go.
    void RemoveFolder();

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

    void Save(std::shared_ptr<const std::vector<TTakes>> set);
    // Writes the set now on the calling thread, after the write going on if any.
    std::optional<std::string> SaveNow(const std::vector<TTakes>& set);
    // Waits until every set handed over is written.
    void Flush();
    // The text of the last write that failed, cleared by the next that succeeds.
    std::optional<std::string> LastError() const;

private:
    void Write(std::stop_token stop);
    // The texts of the set's runs, made only for runs not in the set written last: a set
    // mostly grows at its end.
    const std::vector<std::string>& RunTexts(std::shared_ptr<const std::vector<TTakes>> set);

    TSessionLock lock_;
    std::optional<std::string> folderError_;
    mutable std::mutex mutex_;
    std::condition_variable_any changed_;
    std::shared_ptr<const std::vector<TTakes>> waiting_;
    bool writing_ = false;
    std::optional<std::string> lastError_;
    // The writer's own.
    std::shared_ptr<const std::vector<TTakes>> written_;
    std::vector<std::string> texts_;
    std::jthread writer_; // last: started once the rest is ready
};

// The autosaves of sessions that are over without having removed them (a crash, a kill, a
// power cut), each held by this session until it is restored or discarded, so that two
// sessions starting together never both offer it.
class TOrphanAutosaves {
public:
    // Sessions whose lock nobody holds; those that left no set file are removed at once.
    static TOrphanAutosaves Claim(const std::filesystem::path& parent);
    // Their set files, oldest first.
    std::vector<std::filesystem::path> Files() const;
    // Lets the session of file go, leaving it as it is: for a file that cannot be restored.
    void Leave(const std::filesystem::path& file);
    // Removes their folders, temporary files of a write cut short included.
    void Remove();

private:
    std::vector<TSessionLock> sessions_;
};

} // namespace quillmar
