#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quillmar {

// Writes bytes to a file, replacing any file of that name only once every byte is safely
// written: a failed write leaves the previous file as it was. Returns the system's error
// text on failure.
std::optional<std::string> WriteFileReplacing(const std::filesystem::path& target,
                                              std::string_view bytes);

} // namespace quillmar
