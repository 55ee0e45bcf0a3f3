// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <random>
#include <string_view>

namespace quillmar {

// A save writes its new content beside the file it replaces, under a short name of its own
// (.quillmar-XXXXXXXX.tmp, eight hexadecimal digits), and holds an exclusive flock on it until
// it has renamed it. A file of that name that no one has locked was left by a save cut short
// (a crash, a kill, a power cut) and may be removed.

// A fresh name of that form in folder.
std::filesystem::path TemporaryName(const std::filesystem::path& folder, std::mt19937_64& random);

// Whether a file name has that form.
bool IsTemporaryName(std::string_view name);

// Removes from folder the temporaries of saves that ended without finishing: regular files
// of this user, named as above, that no running save holds locked. Symbolic links, other
// users' files and anything else are left alone; nothing is followed.
void RemoveStaleTemporaries(const std::filesystem::path& folder);

} // namespace quillmar
