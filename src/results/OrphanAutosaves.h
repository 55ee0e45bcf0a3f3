// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

#include "SessionFolder.h"
#include "SetFile.h"
#include "solver/RunControl.h"

namespace quillmar {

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
    // The runs of the sessions restored, oldest first, each series a group and each run with its
    // own assumptions; the next run's are the last session's.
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
    // whose set file cannot be read are set aside, and those a newer version wrote are left
    // as they are.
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
