// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/FileError.h"
#include "base/StdCompat.h"

namespace quillmar {

// Writes bytes to a file so that saving never harms what it writes over. A regular file, or
// a name not yet taken, in a folder the user may write is replaced only once every byte is
// on disk: a failed write leaves the previous file as it was. Symbolic links are followed to
// the file they lead to, which is created when a link dangles. Where replacing would cut a
// hard link, change the owner or needs a folder the user may not write, and for devices,
// pipes and sockets, the file is written in place instead. Returns the system's error number
// on failure; no temporary file is left behind either way. A stop request abandons the write
// with EINTR: a file being replaced is left as it was, and a wait for a pipe's
// reader, or for room in the pipe, ends.
std::optional<TFileError> WriteFileReplacing(const std::filesystem::path& target,
                                             std::string_view bytes, std::stop_token stop = {});

// Takes the next piece of a file's bytes; false once the write has failed, when the rest
// need not be made.
using TBytePut = std::function<bool(std::string_view)>;
// Makes a file's bytes piece by piece, for a file too large to hold at once.
using TByteSource = std::function<void(const TBytePut& put)>;

// The same, for bytes made while they are written.
std::optional<TFileError> WriteFileReplacing(const std::filesystem::path& target,
                                             const TByteSource& source, std::stop_token stop = {});

} // namespace quillmar
