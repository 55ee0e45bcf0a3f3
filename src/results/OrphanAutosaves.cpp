// SPDX-License-Identifier: GPL-3.0-or-later
#include "OrphanAutosaves.h"

#include <algorithm>
#include <system_error>

#include <sys/stat.h>

#include "ResultSet.h"

namespace quillmar {

namespace fs = std::filesystem;

// Takes over the autosaves of ended sessions, then restores, releases, sets aside or deletes them.
// Claim locks each session folder and keeps those whose set file parses. Restore reads those files
// again with ReadSetFile and merges their runs, and Remove deletes the folders still held.
// sessions_ and locks_ are parallel, so whatever erases an index from one must erase it from the
// other.
TOrphanAutosaves TOrphanAutosaves::Claim(const fs::path& parent) {
    TOrphanAutosaves orphans;
    std::error_code error;
    std::vector<TSessionLock> found;
    for (const auto& entry : fs::directory_iterator(parent, error)) {
        bool staging = false;
        if (!IsSessionName(entry.path().filename().string(), staging))
            continue;
        auto lock = TSessionLock::Take(entry.path());
        // Without the lock the folder is passed over, neither offered nor removed.
        if (!lock)
            continue;
        struct stat st {};
        const fs::path set = entry.path() / SessionSetName;
        // lstat describes a symbolic link itself, so a link under the set file's name is not
        // judged by what it points to.
        if (!staging && ::lstat(set.c_str(), &st) == 0 && OwnedAsMade(st, S_IFREG))
            found.push_back(std::move(*lock));
        else
            lock->RemoveFolder(); // nothing of the user's in it
    }
    for (TSessionLock& lock : found) {
        const fs::path file = lock.Folder() / SessionSetName;
        const auto runs = ParseSetFileAt(file);
        if (const auto* refusal = std::get_if<TSetRefusal>(&runs)) {
            // A newer version's session is left, untouched, for that version to offer.
            if (refusal->kind != TSetRefusal::Kind::Newer)
                orphans.setAside_.push_back({lock.SetAside(), *refusal});
            continue;
        }
        // When the time cannot be read, last_write_time gives the smallest time there is, and the
        // session sorts as the oldest.
        orphans.sessions_.push_back({file, fs::last_write_time(file, error),
                                     std::get<TSetFileContents>(runs).set.takes.size()});
        orphans.locks_.push_back(std::move(lock));
    }
    // Oldest first, their locks beside them.
    std::vector<std::size_t> order(orphans.sessions_.size());
    // Indexes are sorted instead of sessions, so that both vectors can follow one order: times 30,
    // 10, 20 give 1, 2, 0.
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return orphans.sessions_[a].written < orphans.sessions_[b].written;
    });
    TOrphanAutosaves sorted;
    sorted.setAside_ = std::move(orphans.setAside_);
    for (const std::size_t i : order) {
        sorted.sessions_.push_back(std::move(orphans.sessions_[i]));
        sorted.locks_.push_back(std::move(orphans.locks_[i]));
    }
    return sorted;
}

std::vector<fs::path> TOrphanAutosaves::Files() const {
    std::vector<fs::path> files;
    for (const TOrphanSession& session : sessions_)
        files.push_back(session.file);
    return files;
}

void TOrphanAutosaves::Leave(const fs::path& file) {
    for (std::size_t i = 0; i < sessions_.size(); ++i)
        if (sessions_[i].file == file) {
            sessions_.erase(sessions_.begin() + static_cast<std::ptrdiff_t>(i));
            locks_.erase(locks_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

void TOrphanAutosaves::SetAside(std::size_t index, TSetRefusal reason) {
    // The lock renames its own folder, so this comes before it is erased.
    setAside_.push_back({locks_[index].SetAside(), std::move(reason)});
    sessions_.erase(sessions_.begin() + static_cast<std::ptrdiff_t>(index));
    locks_.erase(locks_.begin() + static_cast<std::ptrdiff_t>(index));
}

TRestored TOrphanAutosaves::Restore(const TRunControl& control) {
    TRestored restored;
    std::vector<std::pair<std::size_t, TSetRefusal>> refused;
    // Each session's series stay groups of their own, their runs added one by one one group.
    TResultSet merged;
    for (std::size_t i = 0; i < sessions_.size(); ++i) {
        auto read = ReadSetFile(sessions_[i].file, control);
        if (auto* refusal = std::get_if<TSetRefusal>(&read)) {
            // Cancelling returns before any refused session is set aside, so sessions_ and locks_
            // stay as they were.
            if (refusal->kind == TSetRefusal::Kind::Cancelled) {
                restored.cancelled = true;
                return restored;
            }
            // Only noted here, because SetAside erases from sessions_ and would shift the indexes
            // this loop walks.
            refused.emplace_back(i, std::move(*refusal));
            continue;
        }
        auto& contents = std::get<TSetFileContents>(read);
        // Copied before the set is moved away. Merge takes a set's assumptions only while it has
        // no runs itself, so they are set for each session and the last one's remain.
        const TCheckAssumptions assumptions = contents.set.nextAssumptions;
        merged.Merge(std::move(contents.set));
        merged.SetNextAssumptions(assumptions);
        restored.session = std::move(contents.session);
    }
    restored.set = merged.Release();
    // From the last, so the indexes before it stay.
    for (auto it = refused.rbegin(); it != refused.rend(); ++it)
        SetAside(it->first, std::move(it->second));
    // Refused sessions 1 and 3 were pushed as 3, 1; read from the back they come out as 1, 3,
    // without those Claim had set aside.
    restored.setAside.assign(setAside_.rbegin(),
                             setAside_.rbegin() + static_cast<std::ptrdiff_t>(refused.size()));
    return restored;
}

void TOrphanAutosaves::Remove() {
    // Sessions let go by Leave or set aside are no longer in locks_, so their folders stay.
    for (TSessionLock& lock : locks_)
        lock.RemoveFolder();
    locks_.clear();
    sessions_.clear();
}

} // namespace quillmar
