// SPDX-License-Identifier: GPL-3.0-or-later
#include "Autosave.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <random>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileReplace.h"
#include "ResultSet.h"
#include "SetFile.h"
#include "TemporaryFiles.h"

namespace quillmar {

namespace fs = std::filesystem;

namespace {

// A folder's name tells which stage it is in: ".new-" while MakeIn is preparing it, "session-"
// once it is locked and usable, "damaged-" once SetAside has retired it. Claim looks only at the
// first two, so a retired folder is skipped by name alone.
constexpr const char* LockName = "lock";
constexpr const char* SetName = "set.quillmar";
constexpr std::string_view SessionPrefix = "session-";
constexpr std::string_view StagingPrefix = ".new-";
constexpr std::string_view SetAsidePrefix = "damaged-";
// Must match the length RandomHex gives, since IsSessionName finds the id by counting back from
// the end of the name.
constexpr std::size_t IdDigits = 16;

bool AllOf(std::string_view text, std::string_view digits) {
    return !text.empty() && text.find_first_not_of(digits) == std::string_view::npos;
}

// A session folder's name: session-<pid>-<id>, or .new-<id> while it is being made.
bool IsSessionName(std::string_view name, bool& staging) {
    constexpr std::string_view Hex = "0123456789abcdef";
    staging = name.starts_with(StagingPrefix);
    if (staging)
        return name.size() == StagingPrefix.size() + IdDigits &&
               AllOf(name.substr(StagingPrefix.size()), Hex);
    // The shortest name accepted has one pid digit, a dash and the id: 8 + 1 + 1 + 16 = 26
    // characters. The check also keeps the subtractions below from wrapping round.
    if (!name.starts_with(SessionPrefix) || name.size() < SessionPrefix.size() + IdDigits + 2)
        return false;
    const std::string_view id = name.substr(name.size() - IdDigits);
    // For "session-42-" and 16 hex digits the size is 27, so the pid takes 27 - 16 - 1 - 8 = 2
    // characters from position 8.
    const std::string_view pid =
        name.substr(SessionPrefix.size(), name.size() - IdDigits - 1 - SessionPrefix.size());
    return name[name.size() - IdDigits - 1] == '-' && AllOf(pid, "0123456789") && AllOf(id, Hex);
}

// As a session makes its folder, this user's and nobody else's to enter, and its files, this
// user's in that folder.
bool OwnedAsMade(const struct stat& st, mode_t type) {
    // Only a folder's mode is tested: 0700 leaves nothing under the mask 077, while 0750 leaves
    // 050 and is refused. With lstat as the source of st, a link fails the type test.
    return (st.st_mode & S_IFMT) == type && st.st_uid == ::geteuid() &&
           (type != S_IFDIR || (st.st_mode & 077) == 0);
}

std::string RandomHex() {
    std::random_device device;
    char text[24];
    // Each value is padded to eight digits, so leading zeros are kept and the text always has 16
    // characters.
    std::snprintf(text, sizeof text, "%08x%08x", device(), device());
    return text;
}

// The lock of folder, opened (created when asked) and taken without waiting; -1 otherwise.
int LockFolder(const fs::path& folder, bool create) {
    const fs::path file = folder / LockName;
    // O_CLOEXEC keeps the descriptor out of programs started from here, which could otherwise hold
    // the lock after this session has ended. O_NOFOLLOW makes the open fail if the lock's name is
    // a link.
    const int fd =
        ::open(file.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0), 0600);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    // The owner may have removed its folder, lock file included, between the open and the
    // lock: the lock then guards nothing.
    struct stat held {
    }, named{};
    // Compares the file that was locked with the one the name leads to now. A different inode or
    // device means the path was replaced in between, so the lock taken does not stand for this
    // folder.
    if (::fstat(fd, &held) != 0 || ::lstat(file.c_str(), &named) != 0 ||
        held.st_ino != named.st_ino || held.st_dev != named.st_dev || !OwnedAsMade(held, S_IFREG)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

fs::path AutosaveFolder(const char* xdgStateHome, const char* home) {
    // A null, empty or relative value falls through to the home folder.
    if (xdgStateHome && fs::path(xdgStateHome).is_absolute())
        return fs::path(xdgStateHome) / "quillmar";
    if (home && fs::path(home).is_absolute())
        return fs::path(home) / ".local" / "state" / "quillmar";
    return {};
}

int PrepareStateFolder(const fs::path& folder) {
    if (folder.empty())
        return ENOENT;
    std::error_code error;
    // Only the parents are made here, with ordinary permissions; the last folder is made
    // separately so that it is private from its first moment.
    fs::create_directories(folder.parent_path(), error);
    if (error)
        return error.value();
    // Others on the machine have no business reading the user's work.
    if (::mkdir(folder.c_str(), 0700) == 0)
        return 0;
    if (errno != EEXIST)
        return errno;
    // Reached only when the name already exists. stat follows a link, so type and owner are those
    // of the folder it leads to.
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0)
        return errno;
    if (!S_ISDIR(st.st_mode))
        return ENOTDIR;
    return st.st_uid == ::geteuid() ? 0 : EPERM;
}

// The descriptor belongs to one object at a time. The source is left with -1, so its destructor
// does not close, and so release, the lock that has moved on.
TSessionLock::TSessionLock(TSessionLock&& other) noexcept
    : folder_(std::move(other.folder_)), fd_(std::exchange(other.fd_, -1)) {}

TSessionLock& TSessionLock::operator=(TSessionLock&& other) noexcept {
    if (this != &other) {
        // The lock held until now must be let go before its descriptor is overwritten. Erasing
        // from locks_ depends on this, since the vector moves later elements over the erased one.
        if (fd_ >= 0)
            ::close(fd_);
        folder_ = std::move(other.folder_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

// Lets the lock go but leaves the folder on disk, where a later Claim can find it.
TSessionLock::~TSessionLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

std::optional<TSessionLock> TSessionLock::Take(const fs::path& folder) {
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 || !OwnedAsMade(st, S_IFDIR))
        return std::nullopt;
    // The lock file is not created here, so a folder another session has just made and not yet
    // locked is refused rather than taken from it.
    const int fd = LockFolder(folder, false);
    if (fd < 0)
        return std::nullopt;
    TSessionLock lock;
    lock.folder_ = folder;
    lock.fd_ = fd;
    return lock;
}

std::optional<TSessionLock> TSessionLock::MakeIn(const fs::path& parent) {
    if (const int error = PrepareStateFolder(parent)) {
        errno = error;
        return std::nullopt;
    }
    std::error_code error;
    const std::string id = RandomHex();
    const fs::path staging = parent / (std::string(StagingPrefix) + id);
    if (::mkdir(staging.c_str(), 0700) != 0)
        return std::nullopt;
    TSessionLock lock;
    // The lock belongs to the open descriptor and not to the path, so it stays held through the
    // rename below.
    lock.fd_ = LockFolder(staging, true);
    const fs::path final =
        parent / (std::string(SessionPrefix) + std::to_string(::getpid()) + "-" + id);
    if (lock.fd_ < 0 || ::rename(staging.c_str(), final.c_str()) != 0) {
        // The cleanup may change errno, which the caller reads to learn why no folder was made.
        const int saved = errno;
        fs::remove_all(staging, error);
        errno = saved;
        return std::nullopt;
    }
    lock.folder_ = final;
    return lock;
}

void TSessionLock::RemoveFolder() {
    // Does nothing when no lock is held, as after a move, an earlier release or a MakeIn that
    // failed.
    if (fd_ < 0)
        return;
    // Nothing is followed: the folder and its lock were checked to be as a session makes them.
    RemoveStaleTemporaries(folder_);
    struct stat st {};
    const fs::path set = folder_ / SetName;
    // A link or another user's file under this name is left alone; the folder is then not empty
    // and rmdir leaves it in place.
    if (::lstat(set.c_str(), &st) == 0 && OwnedAsMade(st, S_IFREG))
        ::unlink(set.c_str());
    ::unlink((folder_ / LockName).c_str());
    ::rmdir(folder_.c_str());
    ::close(fd_);
    fd_ = -1;
}

fs::path TSessionLock::SetAside() {
    if (fd_ < 0)
        return {};
    std::string name = folder_.filename().string();
    // Turns "session-42-<id>" into "damaged-42-<id>", keeping pid and id. A name without the
    // session prefix gets the new one put in front.
    name.replace(0, name.starts_with(SessionPrefix) ? SessionPrefix.size() : 0, SetAsidePrefix);
    fs::path aside = folder_.parent_path() / name;
    // A folder renamed aside before under this name is never lost: rename replaces an empty
    // folder only, and refuses one with anything in it, a file or a link.
    if (::rename(folder_.c_str(), aside.c_str()) != 0)
        aside.clear();
    ::close(fd_);
    // The lock is given up even when the rename failed; the folder then keeps its old name.
    fd_ = -1;
    return aside;
}

TAutosave::TAutosave(const fs::path& parent) {
    if (parent.empty()) {
        folderError_ = std::generic_category().message(ENOENT);
        return;
    }
    if (auto lock = TSessionLock::MakeIn(parent)) {
        lock_ = std::move(*lock);
        // The writer starts only after lock_ is in place, because Write takes its path from it
        // through File().
        writer_ = std::jthread([this](std::stop_token stop) { Write(stop); });
    } else {
        folderError_ = std::generic_category().message(errno);
    }
}

TAutosave::~TAutosave() {
    if (writer_.joinable()) {
        // The writer must have ended before the folder is removed, or a write could still be
        // putting files into it. The jthread's own destructor would join too late, after this body
        // has run.
        writer_.request_stop();
        writer_.join();
    }
    lock_.RemoveFolder();
}

// Without a session folder this is only the bare file name, so the methods that hand over or write
// a set check folderError_ first.
fs::path TAutosave::File() const {
    return lock_.Folder() / SetName;
}

void TAutosave::Save(std::shared_ptr<const TSetContents> set) {
    if (folderError_)
        return;
    {
        const std::lock_guard lock(mutex_);
        // waiting_ is either null or the same set as last_. The writer empties waiting_, while
        // last_ stays so that SaveSession can queue the set again.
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
        // Unchanged texts cost no write.
        if (session_ == session)
            return;
        session_ = std::move(session);
        // Before any set was handed over last_ is null, so nothing is queued; the texts are kept
        // and go out with the first set.
        waiting_ = last_;
    }
    changed_.notify_all();
}

std::optional<std::string> TAutosave::SaveNow(const TSetContents& set) {
    if (folderError_)
        return folderError_;
    std::unique_lock lock(mutex_);
    // The mutex stays held from here through the write, so the writer cannot begin another one to
    // the same file. Save, SaveSession and LastError on other threads block for that time.
    changed_.wait(lock, [this] { return !writing_; });
    // What waited is older than this set.
    waiting_.reset();
    last_ = std::make_shared<const TSetContents>(set);
    // Makes all run texts afresh instead of using texts_, which only the writer's thread may
    // touch.
    auto error = WriteFileReplacing(File(), SetFileBytes(set, session_));
    lastError_ = error;
    return error;
}

void TAutosave::Flush() {
    std::unique_lock lock(mutex_);
    // Both conditions are needed: the writer empties waiting_ before its write is finished. It
    // returns after a failed write too, and LastError then holds the text.
    changed_.wait(lock, [this] { return !writing_ && !waiting_; });
}

std::optional<std::string> TAutosave::LastError() const {
    const std::lock_guard lock(mutex_);
    return lastError_;
}

void TAutosave::OnWritten(std::function<void(const std::optional<std::string>&)> written) {
    const std::lock_guard lock(mutex_);
    onWritten_ = std::move(written);
}

// Keeps texts_[i] as the text of written_->takes[i]. With three runs before and five now, the
// first three equal, three texts are kept and two made; if the second run differs, only the first
// is kept. The reference returned is good until the next call.
const std::vector<std::string>& TAutosave::RunTexts(std::shared_ptr<const TSetContents> set) {
    const std::vector<TTakes>& takes = set->takes;
    std::size_t same = 0;
    if (written_) {
        const std::vector<TTakes>& before = written_->takes;
        while (same < std::min(takes.size(), before.size()) && takes[same] == before[same])
            ++same;
    }
    texts_.resize(same);
    for (std::size_t i = same; i < takes.size(); ++i)
        texts_.push_back(SetRunText(takes[i]));
    // Records which set the texts belong to, not what reached the disk, so the texts remain right
    // even if the write fails.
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
        // Moving out leaves waiting_ null, so a set saved during the write can queue behind it.
        // writing_ is set under the same lock, which leaves no moment when Flush could see
        // neither.
        const auto set = std::move(waiting_);
        const TSessionTexts session = session_;
        writing_ = true;
        lock.unlock();
        const auto start = steady_clock::now();
        auto error = WriteFileReplacing(File(), SetFileBytes(*set, RunTexts(set), session));
        // A write of 40 ms is followed by a pause of 120 ms; one of 300 ms would give 900 ms and
        // is held to 500.
        const auto pause = std::min<steady_clock::duration>(
            (steady_clock::now() - start) * PauseWrites, LongestPause);
        // Runs without the mutex but with writing_ still true, so the callback must not call
        // SaveNow or Flush, which would wait for this very thread. LastError still gives the
        // earlier outcome at this point.
        if (onWritten_)
            onWritten_(error);
        lock.lock();
        writing_ = false;
        lastError_ = std::move(error);
        // SaveNow and Flush wait on the same condition variable, so all waiters are woken to test
        // their own conditions.
        changed_.notify_all();
        // The condition is never true, so a set arriving now does not cut the pause short; it
        // waits, and later ones replace it.
        WaitForDone(changed_, lock, stop, pause, [] { return false; });
    }
}

TOrphanAutosaves TOrphanAutosaves::Claim(const fs::path& parent) {
    TOrphanAutosaves orphans;
    std::error_code error;
    std::vector<TSessionLock> found;
    // With the error argument a missing or unreadable parent gives an empty walk instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(parent, error)) {
        bool staging = false;
        if (!IsSessionName(entry.path().filename().string(), staging))
            continue;
        // This also fails for the folder of a TAutosave living in this same process, because flock
        // conflicts between separate opens of one file.
        auto lock = TSessionLock::Take(entry.path());
        if (!lock)
            continue;
        struct stat st {};
        const fs::path set = entry.path() / SetName;
        if (!staging && ::lstat(set.c_str(), &st) == 0 && OwnedAsMade(st, S_IFREG))
            found.push_back(std::move(*lock));
        else
            lock->RemoveFolder(); // nothing of the user's in it
    }
    // Parsing starts only after the whole walk, so every folder found is already held while the
    // files are read.
    for (TSessionLock& lock : found) {
        const fs::path file = lock.Folder() / SetName;
        const auto runs = ParseSetFileAt(file);
        if (const auto* refusal = std::get_if<TSetRefusal>(&runs)) {
            orphans.setAside_.push_back({lock.SetAside(), *refusal});
            continue;
        }
        // If the time cannot be read, last_write_time gives the smallest value and the session
        // sorts as the oldest.
        orphans.sessions_.push_back({file, fs::last_write_time(file, error),
                                     std::get<TSetFileContents>(runs).set.takes.size()});
        orphans.locks_.push_back(std::move(lock));
    }
    // Oldest first, their locks beside them.
    std::vector<std::size_t> order(orphans.sessions_.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorts indexes rather than sessions, so that both vectors can be rearranged alike: times 30,
    // 10, 20 give the order 1, 2, 0.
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
            // Erased at the same index as the session, because the two vectors are matched by
            // position. Dropping the lock frees the folder for another session to claim.
            locks_.erase(locks_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

void TOrphanAutosaves::SetAside(std::size_t index, TSetRefusal reason) {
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
            // Returns before any folder is renamed, so every session is still held and can be
            // restored in another call.
            if (refusal->kind == TSetRefusal::Kind::Cancelled) {
                restored.cancelled = true;
                return restored;
            }
            // Only noted here, since setting it aside now would erase it from sessions_ and shift
            // the indexes this loop runs over.
            refused.emplace_back(i, std::move(*refusal));
            continue;
        }
        auto& contents = std::get<TSetFileContents>(read);
        // Copied out first because the next line moves the set away. Each session restored
        // overwrites the assumptions and texts of the one before, so the newest one's remain.
        const TCheckAssumptions assumptions = contents.set.assumptions;
        merged.Merge(std::move(contents.set));
        merged.SetAssumptions(assumptions);
        restored.session = std::move(contents.session);
    }
    restored.set = merged.Contents();
    // From the last, so the indexes before it stay.
    for (auto it = refused.rbegin(); it != refused.rend(); ++it)
        SetAside(it->first, std::move(it->second));
    // setAside_ may already hold sessions from Claim, so only the last refused.size() entries are
    // taken. With 1 and 3 refused they were added as 3, 1; reading backwards gives 1, 3, oldest
    // first again.
    restored.setAside.assign(setAside_.rbegin(),
                             setAside_.rbegin() + static_cast<std::ptrdiff_t>(refused.size()));
    return restored;
}

// Sessions set aside or left are no longer in locks_, so their folders are not touched.
void TOrphanAutosaves::Remove() {
    for (TSessionLock& lock : locks_)
        lock.RemoveFolder();
    locks_.clear();
    sessions_.clear();
}

} // namespace quillmar
