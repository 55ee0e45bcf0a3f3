// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileReplace.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <thread>

#include "FileDescriptor.h"
#include "LinkTarget.h"
#include "SameFile.h"
#include "TemporaryFiles.h"

namespace quillmar {

namespace fs = std::filesystem;

namespace {

TFileError Failed(int error) {
    return {error, {}};
}

// A pipe or socket whose reader has gone raises SIGPIPE, which would end the whole program
// and lose everything not yet saved; held back, the write fails with EPIPE like any other.
class TSigpipeHeld {
public:
    TSigpipeHeld() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        pendingBefore_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
    }
    ~TSigpipeHeld() {
        if (!pendingBefore_) {
            const timespec none{};
            sigtimedwait(&pipe_, nullptr, &none);
        }
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }
    TSigpipeHeld(const TSigpipeHeld&) = delete;
    TSigpipeHeld& operator=(const TSigpipeHeld&) = delete;

private:
    sigset_t pipe_{};
    sigset_t old_{};
    bool pendingBefore_ = false;
};

// Writes every byte, unless a stop is asked for first. A descriptor opened without waiting (a
// pipe's) may take nothing for a while: then the write waits a tenth of a second at a time, so
// that a stop request ends it.
int WriteAll(int fd, std::string_view bytes, const std::stop_token& stop) {
    while (!bytes.empty()) {
        if (stop.stop_requested())
            return EINTR;
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EAGAIN) {
                if (stop.stop_requested())
                    return EINTR;
                pollfd ready{fd, POLLOUT, 0};
                (void)::poll(&ready, 1, 100);
                continue;
            }
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// Gathers the pieces a source makes into writes of a useful size; remembers the first error.
class TBufferedWrite {
public:
    TBufferedWrite(int fd, std::stop_token stop) : fd_(fd), stop_(std::move(stop)) {}
    bool Put(std::string_view bytes) {
        // A stop is heard at the next piece, not only at the next write: a source that makes a
        // large file ends at once.
        if (!error_ && stop_.stop_requested())
            error_ = EINTR;
        if (error_)
            return false;
        written_ += bytes.size();
        if (buffer_.size() + bytes.size() < Capacity) {
            buffer_.append(bytes);
            return true;
        }
        error_ = WriteAll(fd_, buffer_, stop_);
        buffer_.clear();
        if (!error_)
            error_ = WriteAll(fd_, bytes, stop_);
        // The disk starts on what is written while the rest is made, so that the last flush
        // to disk has little left to wait for: a stop comes after it. Pipes and devices take
        // no such hint.
        (void)::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
        return !error_;
    }
    // Writes what is left; returns the first error.
    int Flush() {
        if (!error_)
            error_ = WriteAll(fd_, buffer_, stop_);
        buffer_.clear();
        return error_;
    }
    std::size_t Written() const { return written_; }

private:
    static constexpr std::size_t Capacity = 1 << 20;
    int fd_;
    std::stop_token stop_;
    std::string buffer_;
    std::size_t written_ = 0;
    int error_ = 0;
};

int WriteSource(int fd, const TByteSource& source, std::size_t& written,
                const std::stop_token& stop = {}) {
    TBufferedWrite out(fd, stop);
    source([&out](std::string_view bytes) { return out.Put(bytes); });
    written = out.Written();
    return out.Flush();
}

fs::path FolderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

bool FolderWritable(const fs::path& file) {
    return ::faccessat(AT_FDCWD, FolderOf(file).c_str(), W_OK, AT_EACCESS) == 0;
}

// Gives a new file the permissions of the file it replaces, every byte, and forces it to disk.
int Fill(int fd, const TByteSource& source, const struct stat* old, const std::stop_token& stop) {
    // Some file systems take no permissions at all; the file is saved all the same.
    if (old)
        (void)::fchmod(fd, old->st_mode & 07777);
    std::size_t written = 0;
    int error = WriteSource(fd, source, written, stop);
    if (!error && ::fsync(fd) != 0)
        error = errno;
    return error;
}

// Locks a temporary file for as long as lock stays open, so that no other save takes it for
// one left by a crash. lock shares the lock with fd and outlives fd's close, whose error
// still counts, until the rename is done.
void HoldTemporary(int fd, TFd& lock) {
    // Where the file system takes no locks, no other save can take this one's either.
    (void)::flock(fd, LOCK_EX);
    lock.Reset(::dup(fd));
}

// Whether name still leads to the file open as fd: another save may have removed it as stale
// in the moment between its creation and its lock.
bool StillNamed(int fd, const fs::path& name) {
    struct stat opened {
    }, named{};
    return ::fstat(fd, &opened) == 0 && ::lstat(name.c_str(), &named) == 0 &&
           SameFile(opened, named);
}

// Writes the bytes to a new file beside the target, so that the final rename stays on one
// file system, and names it temp, locked through lock. Where the file system allows, the file
// has no name until it is whole: a save cut short by a crash leaves nothing behind. Elsewhere
// it leaves a temporary no one holds, which the next save in the folder removes. On failure
// temp is empty or names the file to remove.
int WriteTemporary(const fs::path& target, const TByteSource& source, const struct stat* old,
                   const std::stop_token& stop, fs::path& temp, TFd& lock) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    const fs::path folder = FolderOf(target);
    TFd unnamed(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (unnamed.Get() >= 0) {
        if (const int error = Fill(unnamed.Get(), source, old, stop))
            return error;
        HoldTemporary(unnamed.Get(), lock);
        const std::string self = "/proc/self/fd/" + std::to_string(unnamed.Get());
        for (int attempt = 0; attempt < 16; ++attempt) {
            temp = TemporaryName(folder, random);
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0)
                return unnamed.Close();
            if (errno != EEXIST)
                break;
        }
        // Without /proc the unnamed file cannot be named: it is written again under a name.
        temp.clear();
        lock.Reset(-1);
    }
    for (int attempt = 0; attempt < 16; ++attempt) {
        temp = TemporaryName(folder, random);
        TFd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (fd.Get() < 0) {
            const int error = errno;
            temp.clear();
            if (error != EEXIST)
                return error;
            continue;
        }
        HoldTemporary(fd.Get(), lock);
        if (!StillNamed(fd.Get(), temp)) {
            temp.clear();
            lock.Reset(-1);
            continue;
        }
        const int error = Fill(fd.Get(), source, old, stop);
        const int closeError = fd.Close();
        return error ? error : closeError;
    }
    return EEXIST;
}

// The rename is only lasting once the folder that records it is on disk too.
std::optional<TFileError> SyncFolder(const fs::path& file) {
    const TFd folder(::open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A folder the user may write but not read cannot be synced; the file itself is.
    if (folder.Get() < 0)
        return std::nullopt;
    // EINVAL: the file system has nothing to sync for folders.
    if (::fsync(folder.Get()) != 0 && errno != EINVAL)
        return Failed(errno);
    return std::nullopt;
}

// Writes a temporary file beside the target, forces it to disk and renames it over the
// target. old is the file replaced, if there is one, whose permissions the new one keeps. A
// stop request up to the rename leaves the target as it was.
std::optional<TFileError> ReplaceSafely(const fs::path& target, const TByteSource& source,
                                        const struct stat* old, const std::stop_token& stop) {
    RemoveStaleTemporaries(FolderOf(target));
    fs::path temp;
    TFd lock;
    int error = WriteTemporary(target, source, old, stop, temp, lock);
    if (!error && stop.stop_requested())
        error = EINTR;
    if (!error && ::rename(temp.c_str(), target.c_str()) != 0)
        error = errno;
    if (error) {
        if (!temp.empty())
            ::unlink(temp.c_str());
        return Failed(error);
    }
    return SyncFolder(target);
}

// Opens a pipe without waiting for a reader for ever: it looks for one every tenth of a
// second, so that a stop request ends the wait.
int OpenPipe(const fs::path& name, const std::stop_token& stop) {
    for (;;) {
        const int fd = ::open(name.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd >= 0 || errno != ENXIO)
            return fd;
        if (stop.stop_requested()) {
            errno = EINTR;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

// Writes over the file itself: the only way to reach a device or a pipe, and the way that
// keeps a file's other links, its owner, and a file in a folder the user may not write.
// size: the bytes' length when known beforehand.
std::optional<TFileError> WriteInPlace(const fs::path& name, const TByteSource& source, mode_t mode,
                                       std::optional<std::size_t> size,
                                       const std::stop_token& stop) {
    const TSigpipeHeld sigpipeHeld;
    const bool regular = S_ISREG(mode);
    TFd fd(S_ISFIFO(mode) ? OpenPipe(name, stop)
                          : ::open(name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (fd.Get() < 0)
        return Failed(errno);
    int error = 0;
    // Claiming the space before any old byte is overwritten lets a full disk fail the save
    // while the old content is still whole.
    if (regular && size && *size > 0 &&
        ::fallocate(fd.Get(), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(*size)) != 0 &&
        errno != EOPNOTSUPP)
        error = errno;
    std::size_t written = 0;
    if (!error)
        error = WriteSource(fd.Get(), source, written, stop);
    if (regular && !error && ::ftruncate(fd.Get(), static_cast<off_t>(written)) != 0)
        error = errno;
    if (regular && !error && ::fsync(fd.Get()) != 0)
        error = errno;
    const int closeError = fd.Close();
    if (!error)
        error = closeError;
    return error ? std::optional(Failed(error)) : std::nullopt;
}

std::optional<TFileError> WriteReplacing(const fs::path& requested, const TByteSource& bytes,
                                         std::optional<std::size_t> size,
                                         const std::stop_token& stop) {
    struct stat seen {};
    if (::stat(requested.c_str(), &seen) != 0) {
        if (errno != ENOENT)
            return Failed(errno);
        // No file yet, or links that lead to a name not yet taken: create that file.
        const TLinkTarget target = FollowLinks(requested);
        if (target.error)
            return Failed(target.error);
        return ReplaceSafely(target.path, bytes, nullptr, stop);
    }
    if (S_ISDIR(seen.st_mode))
        return Failed(EISDIR);
    if (!S_ISREG(seen.st_mode))
        return WriteInPlace(requested, bytes, seen.st_mode, size, stop);

    const TLinkTarget target = FollowLinks(requested);
    if (target.error)
        return Failed(target.error);
    // The name the links lead to must be the very file stat saw: a name under /proc/self/fd
    // reads as a path that may no longer hold it.
    struct stat named {};
    const bool sameFile = ::lstat(target.path.c_str(), &named) == 0 && SameFile(named, seen);
    if (!sameFile)
        return WriteInPlace(requested, bytes, seen.st_mode, size, stop);
    if (seen.st_nlink > 1 || seen.st_uid != ::geteuid() || !FolderWritable(target.path))
        return WriteInPlace(target.path, bytes, seen.st_mode, size, stop);
    return ReplaceSafely(target.path, bytes, &seen, stop);
}

} // namespace

std::optional<TFileError> WriteFileReplacing(const fs::path& target, std::string_view bytes,
                                             std::stop_token stop) {
    return WriteReplacing(
        target, [bytes](const TBytePut& put) { put(bytes); }, bytes.size(), stop);
}

std::optional<TFileError> WriteFileReplacing(const fs::path& target, const TByteSource& source,
                                             std::stop_token stop) {
    return WriteReplacing(target, source, std::nullopt, stop);
}

} // namespace quillmar
