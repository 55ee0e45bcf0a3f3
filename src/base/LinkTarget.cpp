// SPDX-License-Identifier: GPL-3.0-or-later
#include "LinkTarget.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

namespace quillmar {

namespace {

// The most links one lookup follows, as Linux allows.
constexpr int MaxLinks = 40;

} // namespace

// Follows one link per turn until lstat finds a name that is no link or does not exist, which both
// count as success.
TLinkTarget FollowLinks(std::filesystem::path name) {
    for (int followed = 0; followed <= MaxLinks; ++followed) {
        struct stat st {};
        if (::lstat(name.c_str(), &st) != 0)
            return errno == ENOENT ? TLinkTarget{name} : TLinkTarget{{}, errno};
        if (!S_ISLNK(st.st_mode))
            return {name};
        std::error_code ec;
        const std::filesystem::path next = std::filesystem::read_symlink(name, ec);
        if (ec)
            return {{}, ec.value()};
        // A relative link starts from the folder that holds it: /a/b leading to c/d becomes
        // /a/c/d.
        name = next.is_absolute() ? next : name.parent_path() / next;
    }
    // Turns 0 to 40 look at 41 names, so a chain of 40 links still resolves and a 41st ends here.
    return {{}, ELOOP};
}

} // namespace quillmar
