#include "FileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <random>
#include <system_error>

#include "LinkTarget.h"

namespace quillmar {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

// A descriptor closed on every way out; Close reports what a failed close says, since some
// file systems only report a write error there.
class TFd {
public:
    explicit TFd(int fd) : fd_(fd) {}
    ~TFd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int Get() const { return fd_; }
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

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

int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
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
    explicit TBufferedWrite(int fd) : fd_(fd) {}
    bool Put(std::string_view bytes) {
        if (error_)
            return false;
        written_ += bytes.size();
        if (buffer_.size() + bytes.size() < Capacity) {
            buffer_.append(bytes);
            return true;
        }
        error_ = WriteAll(fd_, buffer_);
        buffer_.clear();
        if (!error_)
            error_ = WriteAll(fd_, bytes);
        return !error_;
    }
    // Writes what is left; returns the first error.
    int Flush() {
        if (!error_)
            error_ = WriteAll(fd_, buffer_);
        buffer_.clear();
        return error_;
    }
    std::size_t Written() const { return written_; }

private:
    static constexpr std::size_t Capacity = 1 << 20;
    int fd_;
    std::string buffer_;
    std::size_t written_ = 0;
    int error_ = 0;
};

int WriteSource(int fd, const TByteSource& source, std::size_t& written) {
    TBufferedWrite out(fd);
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

// Creates a new, uniquely named file beside the target, so that the final rename stays on
// one file system. Returns the descriptor, or -1 with error set.
int CreateSibling(const fs::path& target, fs::path& created, int& error) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 16; ++attempt) {
        fs::path candidate = target;
        candidate += ".tmp" + std::to_string(random() % 1'000'000'000);
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            created = candidate;
            return fd;
        }
        error = errno;
        if (error != EEXIST)
            return -1;
    }
    return -1;
}

// The rename is only lasting once the folder that records it is on disk too.
std::optional<std::string> SyncFolder(const fs::path& file) {
    const TFd folder(::open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A folder the user may write but not read cannot be synced; the file itself is.
    if (folder.Get() < 0)
        return std::nullopt;
    // EINVAL: the file system has nothing to sync for folders.
    if (::fsync(folder.Get()) != 0 && errno != EINVAL)
        return ErrnoText(errno);
    return std::nullopt;
}

// Writes a temporary file beside the target, forces it to disk and renames it over the
// target. old is the file replaced, if there is one, whose permissions the new one keeps.
std::optional<std::string> ReplaceSafely(const fs::path& target, const TByteSource& source,
                                         const struct stat* old) {
    fs::path temp;
    int error = 0;
    TFd fd(CreateSibling(target, temp, error));
    if (fd.Get() < 0)
        return ErrnoText(error);
    // Some file systems take no permissions at all; the file is saved all the same.
    if (old)
        (void)::fchmod(fd.Get(), old->st_mode & 07777);
    std::size_t written = 0;
    error = WriteSource(fd.Get(), source, written);
    if (!error && ::fsync(fd.Get()) != 0)
        error = errno;
    const int closeError = fd.Close();
    if (!error)
        error = closeError;
    if (!error && ::rename(temp.c_str(), target.c_str()) != 0)
        error = errno;
    if (error) {
        ::unlink(temp.c_str());
        return ErrnoText(error);
    }
    return SyncFolder(target);
}

// Writes over the file itself: the only way to reach a device or a pipe, and the way that
// keeps a file's other links, its owner, and a file in a folder the user may not write.
// size: the bytes' length when known beforehand.
std::optional<std::string> WriteInPlace(const fs::path& name, const TByteSource& source,
                                        bool regular, std::optional<std::size_t> size) {
    const TSigpipeHeld sigpipeHeld;
    TFd fd(::open(name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (fd.Get() < 0)
        return ErrnoText(errno);
    int error = 0;
    // Claiming the space before any old byte is overwritten lets a full disk fail the save
    // while the old content is still whole.
    if (regular && size && *size > 0 &&
        ::fallocate(fd.Get(), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(*size)) != 0 &&
        errno != EOPNOTSUPP)
        error = errno;
    std::size_t written = 0;
    if (!error)
        error = WriteSource(fd.Get(), source, written);
    if (regular && !error && ::ftruncate(fd.Get(), static_cast<off_t>(written)) != 0)
        error = errno;
    if (regular && !error && ::fsync(fd.Get()) != 0)
        error = errno;
    const int closeError = fd.Close();
    if (!error)
        error = closeError;
    return error ? std::optional(ErrnoText(error)) : std::nullopt;
}

std::optional<std::string> WriteReplacing(const fs::path& requested, const TByteSource& bytes,
                                          std::optional<std::size_t> size) {
    struct stat seen {};
    if (::stat(requested.c_str(), &seen) != 0) {
        if (errno != ENOENT)
            return ErrnoText(errno);
        // No file yet, or links that lead to a name not yet taken: create that file.
        const TLinkTarget target = FollowLinks(requested);
        if (target.error)
            return ErrnoText(target.error);
        return ReplaceSafely(target.path, bytes, nullptr);
    }
    if (S_ISDIR(seen.st_mode))
        return ErrnoText(EISDIR);
    if (!S_ISREG(seen.st_mode))
        return WriteInPlace(requested, bytes, false, size);

    const TLinkTarget target = FollowLinks(requested);
    if (target.error)
        return ErrnoText(target.error);
    // The name the links lead to must be the very file stat saw: a name under /proc/self/fd
    // reads as a path that may no longer hold it.
    struct stat named {};
    const bool sameFile = ::lstat(target.path.c_str(), &named) == 0 &&
                          named.st_dev == seen.st_dev && named.st_ino == seen.st_ino;
    if (!sameFile)
        return WriteInPlace(requested, bytes, true, size);
    if (seen.st_nlink > 1 || seen.st_uid != ::geteuid() || !FolderWritable(target.path))
        return WriteInPlace(target.path, bytes, true, size);
    return ReplaceSafely(target.path, bytes, &seen);
}

} // namespace

std::optional<std::string> WriteFileReplacing(const fs::path& target, std::string_view bytes) {
    return WriteReplacing(
        target, [bytes](const TBytePut& put) { put(bytes); }, bytes.size());
}

std::optional<std::string> WriteFileReplacing(const fs::path& target, const TByteSource& source) {
    return WriteReplacing(target, source, std::nullopt);
}

} // namespace quillmar
