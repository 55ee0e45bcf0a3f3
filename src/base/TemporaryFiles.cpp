// SPDX-License-Identifier: GPL-3.0-or-later
#include "TemporaryFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "FileDescriptor.h"
#include "SameFile.h"

namespace quillmar {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view Prefix = ".quillmar-";
constexpr std::string_view Suffix = ".tmp";
constexpr std::size_t Digits = 8;

bool IsLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// Removes the entry name of folder if it is a stale temporary. The lock is taken on the file
// opened, and the name must still lead to that very file when it goes: a save that renamed
// its file away, or a new save that took the name meanwhile, keeps it.
void RemoveIfStale(int folder, const char* name) {
    const TFd fd(::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.Get() < 0)
        return;
    struct stat opened {};
    if (::fstat(fd.Get(), &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_uid != ::geteuid())
        return;
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0)
        return;
    struct stat named {};
    if (::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(named, opened))
        (void)::unlinkat(folder, name, 0);
}

} // namespace

fs::path TemporaryName(const fs::path& folder, std::mt19937_64& random) {
    char name[32];
    std::snprintf(name, sizeof name, ".quillmar-%08llx.tmp",
                  static_cast<unsigned long long>(random() & 0xFFFF'FFFFu));
    return folder / name;
}

bool IsTemporaryName(std::string_view name) {
    if (name.size() != Prefix.size() + Digits + Suffix.size() || !name.starts_with(Prefix) ||
        !name.ends_with(Suffix))
        return false;
    const std::string_view digits = name.substr(Prefix.size(), Digits);
    return std::all_of(digits.begin(), digits.end(), IsLowerHex);
}

void RemoveStaleTemporaries(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    // The listing owns fd from here on.
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::fdopendir(fd), ::closedir);
    if (!listing) {
        ::close(fd);
        return;
    }
    while (const dirent* entry = ::readdir(listing.get()))
        if (IsTemporaryName(entry->d_name))
            RemoveIfStale(fd, entry->d_name);
}

} // namespace quillmar
