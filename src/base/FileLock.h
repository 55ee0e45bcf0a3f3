// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

#include "FileDescriptor.h"

namespace quillmar {

// The file at path, opened without following a link (and created, for this user alone, when
// create is set) and locked with flock without waiting. Invalid when it is not there, another
// holds its lock, it is not a regular file of this user's, or its name no longer led to it
// once it was locked: the one who held it may have removed it meanwhile, and a lock on a
// file no name leads to guards nothing. The lock goes with the descriptor.
TFd LockFile(const std::filesystem::path& path, bool create);

} // namespace quillmar
