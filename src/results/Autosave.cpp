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
#include "SetFile.h"

namespace quillmar {

namespace fs = std::filesystem;

namespace {

constexpr const char* LockName = "lock";
constexpr const char* SetName = "set.quillmar";
constexpr std::string_view SessionPrefix = "session-";
constexpr std::string_view StagingPrefix = ".new-";

std::string RandomHex() {
    std::random_device device;
    char text[24];
    std::snprintf(text, sizeof text, "%08x%08x", device(), device());
    return text;
}

// The lock of folder, opened (created when asked) and taken without waiting; -1 otherwise.
int LockFolder(const fs::path& folder, bool create) {
    const fs::path file = folder / LockName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0600);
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
    if (::fstat(fd, &held) != 0 || ::stat(file.c_str(), &named) != 0 ||
        held.st_ino != named.st_ino || held.st_dev != named.st_dev) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

fs::path AutosaveFolder(const char* xdgStateHome, const char* home) {
    if (xdgStateHome && fs::path(xdgStateHome).is_absolute())
        return fs::path(xdgStateHome) / "quillmar";
    return fs::path(home ? home : "") / ".local" / "state" / "quillmar";
}

TSessionLock::TSessionLock(TSessionLock&& other) noexcept
    : folder_(std::move(other.folder_)), fd_(std::exchange(other.fd_, -1)) {}

TSessionLock& TSessionLock::operator=(TSessionLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        folder_ = std::move(other.folder_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

TSessionLock::~TSessionLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

std::optional<TSessionLock> TSessionLock::Take(const fs::path& folder) {
    const int fd = LockFolder(folder, false);
    if (fd < 0)
        return std::nullopt;
    TSessionLock lock;
    lock.folder_ = folder;
    lock.fd_ = fd;
    return lock;
}

std::optional<TSessionLock> TSessionLock::MakeIn(const fs::path& parent) {
    std::error_code error;
    fs::create_directories(parent, error);
    if (error) {
        errno = error.value();
        return std::nullopt;
    }
    // Others on the machine have no business reading the user's work.
    fs::permissions(parent, fs::perms::owner_all, error);
    const std::string id = RandomHex();
    const fs::path staging = parent / (std::string(StagingPrefix) + id);
    if (::mkdir(staging.c_str(), 0700) != 0)
        return std::nullopt;
    TSessionLock lock;
    lock.fd_ = LockFolder(staging, true);
    const fs::path final =
        parent / (std::string(SessionPrefix) + std::to_string(::getpid()) + "-" + id);
    if (lock.fd_ < 0 || ::rename(staging.c_str(), final.c_str()) != 0) {
        const int saved = errno;
        fs::remove_all(staging, error);
        errno = saved;
        return std::nullopt;
    }
    lock.folder_ = final;
    return lock;
}

void TSessionLock::RemoveFolder() {
    if (fd_ < 0)
        return;
    std::error_code error;
    fs::remove_all(folder_, error);
    ::close(fd_);
    fd_ = -1;
}

TAutosave::TAutosave(const fs::path& parent) {
    if (auto lock = TSessionLock::MakeIn(parent)) {
        lock_ = std::move(*lock);
        writer_ = std::jthread([this](std::stop_token stop) { Write(stop); });
    } else {
        folderError_ = std::generic_category().message(errno);
    }
}

TAutosave::~TAutosave() {
    if (writer_.joinable()) {
        writer_.request_stop();
        writer_.join();
    }
    lock_.RemoveFolder();
}

fs::path TAutosave::File() const {
    return lock_.Folder() / SetName;
}

void TAutosave::Save(std::shared_ptr<const std::vector<TTakes>> set) {
    if (folderError_)
        return;
    {
        const std::lock_guard lock(mutex_);
        waiting_ = std::move(set);
    }
    changed_.notify_all();
}

std::optional<std::string> TAutosave::SaveNow(const std::vector<TTakes>& set) {
    if (folderError_)
        return folderError_;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !writing_; });
    // What waited is older than this set.
    waiting_.reset();
    auto error = SaveSetFile(File(), set);
    lastError_ = error;
    return error;
}

void TAutosave::Flush() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !writing_ && !waiting_; });
}

std::optional<std::string> TAutosave::LastError() const {
    const std::lock_guard lock(mutex_);
    return lastError_;
}

const std::vector<std::string>&
TAutosave::RunTexts(std::shared_ptr<const std::vector<TTakes>> set) {
    std::size_t same = 0;
    if (written_)
        while (same < std::min(set->size(), written_->size()) && (*set)[same] == (*written_)[same])
            ++same;
    texts_.resize(same);
    for (std::size_t i = same; i < set->size(); ++i)
        texts_.push_back(SetRunText((*set)[i]));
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
        const auto set = std::move(waiting_);
        writing_ = true;
        lock.unlock();
        const auto start = steady_clock::now();
        auto error = WriteFileReplacing(File(), SetFileBytes(RunTexts(set)));
        const auto pause = std::min<steady_clock::duration>(
            (steady_clock::now() - start) * PauseWrites, LongestPause);
        lock.lock();
        writing_ = false;
        lastError_ = std::move(error);
        changed_.notify_all();
        WaitForDone(changed_, lock, stop, pause, [] { return false; });
    }
}

TOrphanAutosaves TOrphanAutosaves::Claim(const fs::path& parent) {
    TOrphanAutosaves orphans;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(parent, error)) {
        const std::string name = entry.path().filename().string();
        const bool session = name.starts_with(SessionPrefix);
        if (!session && !name.starts_with(StagingPrefix))
            continue;
        auto lock = TSessionLock::Take(entry.path());
        if (!lock)
            continue;
        if (session && fs::is_regular_file(entry.path() / SetName, error))
            orphans.sessions_.push_back(std::move(*lock));
        else
            lock->RemoveFolder(); // nothing of the user's in it
    }
    auto written = [](const TSessionLock& lock) {
        std::error_code ignored;
        return fs::last_write_time(lock.Folder() / SetName, ignored);
    };
    std::sort(
        orphans.sessions_.begin(), orphans.sessions_.end(),
        [&](const TSessionLock& a, const TSessionLock& b) { return written(a) < written(b); });
    return orphans;
}

std::vector<fs::path> TOrphanAutosaves::Files() const {
    std::vector<fs::path> files;
    for (const TSessionLock& lock : sessions_)
        files.push_back(lock.Folder() / SetName);
    return files;
}

void TOrphanAutosaves::Leave(const fs::path& file) {
    std::erase_if(sessions_,
                  [&](const TSessionLock& lock) { return lock.Folder() / SetName == file; });
}

void TOrphanAutosaves::Remove() {
    for (TSessionLock& lock : sessions_)
        lock.RemoveFolder();
    sessions_.clear();
}

} // namespace quillmar
