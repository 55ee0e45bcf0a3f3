// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include <sys/types.h>

#include "base/FileDescriptor.h"

struct stat;

namespace quillmar {

// The set file a session keeps in its folder.
inline constexpr const char* SessionSetName = "set.quillmar";

// Whether name is a session folder's: session-<pid>-<id>, or .new-<id> (staging set) while
// it is being made.
bool IsSessionName(std::string_view name, bool& staging);

// As a session makes its folder, this user's and nobody else's to enter, and its files, this
// user's in that folder.
bool OwnedAsMade(const struct stat& st, mode_t type);

// Makes the folder every session keeps its autosave in, for the user alone, or checks the one
// that is there: a folder (a link to one is followed) that belongs to this user. A folder the
// program did not make keeps its mode. Returns 0 or the error number.
int PrepareStateFolder(const std::filesystem::path& folder);

// A session folder held with flock for as long as this lives. The system lets the lock go
// when the process ends however it ends, so a folder nobody holds belongs to a session that
// is over.
class TSessionLock {
public:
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
    TFd fd_;
};

} // namespace quillmar
