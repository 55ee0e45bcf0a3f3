// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "SameFile.h"

namespace quillmar {

// Opens, locks and only then checks, because the name can come to lead elsewhere until the lock is
// held; an early return closes the descriptor, which drops the lock.
TFd LockFile(const std::filesystem::path& path, bool create) {
    TFd fd(::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0), 0600));
    if (fd.Get() < 0 || ::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0)
        return TFd();
    struct stat held {
    }, named{};
    // lstat describes a link now standing at the name, not the file it leads to.
    if (::fstat(fd.Get(), &held) != 0 || ::lstat(path.c_str(), &named) != 0 ||
        !SameFile(held, named) || !S_ISREG(held.st_mode) || held.st_uid != ::geteuid())
        return TFd();
    return fd;
}

} // namespace quillmar
