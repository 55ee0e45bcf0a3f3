#include "FileReplace.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>

namespace quillmar {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

// Creates a new, uniquely named file beside the target, so that the final rename stays on
// one file system.
std::FILE* CreateSibling(const fs::path& target, fs::path& created, int& error) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 16; ++attempt) {
        fs::path candidate = target;
        candidate += ".tmp" + std::to_string(random() % 1'000'000'000);
        if (std::FILE* f = std::fopen(candidate.c_str(), "wbx")) {
            created = candidate;
            return f;
        }
        error = errno;
        if (error != EEXIST)
            return nullptr;
    }
    return nullptr;
}

} // namespace

std::optional<std::string> WriteFileReplacing(const fs::path& requested, std::string_view bytes) {
    std::error_code ec;
    // Replacing a link would cut it; write where it points instead.
    fs::path target = requested;
    if (fs::is_symlink(requested, ec)) {
        const fs::path resolved = fs::weakly_canonical(requested, ec);
        if (!ec)
            target = resolved;
    }
    if (fs::is_directory(target, ec))
        return ErrnoText(EISDIR);

    fs::path temp;
    int error = 0;
    std::FILE* f = CreateSibling(target, temp, error);
    if (!f)
        return ErrnoText(error);

    const bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
    error = errno;
    const bool closed = std::fclose(f) == 0;
    if (!closed && written)
        error = errno;
    if (!written || !closed) {
        fs::remove(temp, ec);
        return ErrnoText(error);
    }

    const auto old = fs::status(target, ec);
    if (!ec && fs::exists(old))
        fs::permissions(temp, old.permissions(), ec);
    fs::rename(temp, target, ec);
    if (ec) {
        const std::string text = ec.message();
        fs::remove(temp, ec);
        return text;
    }
    return std::nullopt;
}

} // namespace quillmar
