// SPDX-License-Identifier: GPL-3.0-or-later
#include "SessionFolder.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

#include "base/FileLock.h"
#include "base/TemporaryFiles.h"

namespace quillmar {

namespace fs = std::filesystem;

namespace {

// Makes, locks, recognises and retires the folders in which sessions keep their work. A new folder
// starts under a staging name, is locked, and only then renamed to a name carrying the process id
// and a random id. An existing one is taken only if it passes the ownership check and its lock can
// be had. The held descriptor is the shared state: removing the folder or setting it aside needs
// it, and both give it up at the end.
constexpr const char* LockName = "lock";
constexpr std::string_view SessionPrefix = "session-";
constexpr std::string_view StagingPrefix = ".new-";
constexpr std::string_view SetAsidePrefix = "damaged-";
constexpr std::size_t IdDigits = 16;

bool AllOf(std::string_view text, std::string_view digits) {
    return !text.empty() && text.find_first_not_of(digits) == std::string_view::npos;
}

std::string RandomHex() {
    std::random_device device;
    char text[24];
    std::snprintf(text, sizeof text, "%08x%08x", device(), device());
    return text;
}

} // namespace

bool IsSessionName(std::string_view name, bool& staging) {
    constexpr std::string_view Hex = "0123456789abcdef";
    staging = name.starts_with(StagingPrefix);
    if (staging)
        return name.size() == StagingPrefix.size() + IdDigits &&
               AllOf(name.substr(StagingPrefix.size()), Hex);
    // The 2 stands for the dash before the id and at least one pid digit, so the shortest name is
    // 8 + 16 + 2 = 26 characters and the subtractions below cannot wrap.
    if (!name.starts_with(SessionPrefix) || name.size() < SessionPrefix.size() + IdDigits + 2)
        return false;
    const std::string_view id = name.substr(name.size() - IdDigits);
    // For session-42- and 16 hex digits, 27 characters in all, the pid has 27 - 16 - 1 - 8 = 2
    // characters.
    const std::string_view pid =
        name.substr(SessionPrefix.size(), name.size() - IdDigits - 1 - SessionPrefix.size());
    return name[name.size() - IdDigits - 1] == '-' && AllOf(pid, "0123456789") && AllOf(id, Hex);
}

bool OwnedAsMade(const struct stat& st, mode_t type) {
    // Permission bits matter for a folder only: one closed to group and others already keeps them
    // from the files inside, whatever mode those have.
    return (st.st_mode & S_IFMT) == type && st.st_uid == ::geteuid() &&
           (type != S_IFDIR || (st.st_mode & 077) == 0);
}

int PrepareStateFolder(const fs::path& folder) {
    if (folder.empty())
        return ENOENT;
    std::error_code error;
    fs::create_directories(folder.parent_path(), error);
    if (error)
        return error.value();
    // Others on the machine have no business reading the user's work.
    if (::mkdir(folder.c_str(), 0700) == 0)
        return 0;
    if (errno != EEXIST)
        return errno;
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0)
        return errno;
    if (!S_ISDIR(st.st_mode))
        return ENOTDIR;
    return st.st_uid == ::geteuid() ? 0 : EPERM;
}

std::optional<TSessionLock> TSessionLock::Take(const fs::path& folder) {
    struct stat st {};
    // lstat does not follow a link, so a link to a folder fails the type check here, unlike in
    // PrepareStateFolder.
    if (::lstat(folder.c_str(), &st) != 0 || !OwnedAsMade(st, S_IFDIR))
        return std::nullopt;
    TFd fd = LockFile(folder / LockName, false);
    if (fd.Get() < 0)
        return std::nullopt;
    TSessionLock lock;
    lock.folder_ = folder;
    lock.fd_ = std::move(fd);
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
    lock.fd_ = LockFile(staging / LockName, true);
    const fs::path final =
        parent / (std::string(SessionPrefix) + std::to_string(::getpid()) + "-" + id);
    // The lock belongs to the open file, not to its path, so it survives the rename.
    if (lock.fd_.Get() < 0 || ::rename(staging.c_str(), final.c_str()) != 0) {
        // Clearing up can change errno, and the caller is to get the error that stopped the
        // making.
        const int saved = errno;
        fs::remove_all(staging, error);
        errno = saved;
        return std::nullopt;
    }
    lock.folder_ = final;
    return lock;
}

void TSessionLock::RemoveFolder() {
    // Without the lock nothing is touched, so a second call, or one after SetAside, does nothing.
    if (fd_.Get() < 0)
        return;
    // Nothing is followed: the folder and its lock were checked to be as a session makes them.
    RemoveStaleTemporaries(folder_);
    struct stat st {};
    const fs::path set = folder_ / SessionSetName;
    if (::lstat(set.c_str(), &st) == 0 && OwnedAsMade(st, S_IFREG))
        ::unlink(set.c_str());
    ::unlink((folder_ / LockName).c_str());
    ::rmdir(folder_.c_str());
    fd_.Reset(-1);
}

fs::path TSessionLock::SetAside() {
    if (fd_.Get() < 0)
        return {};
    std::string name = folder_.filename().string();
    // session-42-<id> becomes damaged-42-<id>; a name without the prefix has zero characters
    // replaced, which puts damaged- in front of it.
    name.replace(0, name.starts_with(SessionPrefix) ? SessionPrefix.size() : 0, SetAsidePrefix);
    fs::path aside = folder_.parent_path() / name;
    // A folder renamed aside before under this name is never lost: rename replaces an empty
    // folder only, and refuses one with anything in it, a file or a link.
    if (::rename(folder_.c_str(), aside.c_str()) != 0)
        aside.clear();
    // The lock goes even when the rename failed, and folder_ keeps the old path either way.
    fd_.Reset(-1);
    return aside;
}

} // namespace quillmar
