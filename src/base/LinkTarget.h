// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

namespace quillmar {

// The name a chain of symbolic links finally leads to, which need not exist yet (a dangling
// link names the file to create). error holds errno when the chain cannot be followed:
// ELOOP for a loop, as the system itself reports it.
struct TLinkTarget {
    std::filesystem::path path;
    int error = 0;
};
TLinkTarget FollowLinks(std::filesystem::path name);

} // namespace quillmar
