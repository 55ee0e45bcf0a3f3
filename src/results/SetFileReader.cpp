// SPDX-License-Identifier: GPL-3.0-or-later
#include "SetFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ReproducedRun.h"
#include "base/FileDescriptor.h"
#include "solver/PooledRuns.h"

namespace quillmar {

namespace {

// The bytes of a file, or why they cannot be had. A pipe or a device is read as its bytes
// come, waiting a tenth of a second at a time for them, so that a stop request ends a wait for
// a writer that never comes; no more is read than a set file may hold.
std::variant<std::string, TSetRefusal> ReadBytes(const std::filesystem::path& path,
                                                 const std::stop_token& stop) {
    const auto failed = [](int error) {
        TSetRefusal refusal = Refused(TSetRefusal::Kind::CannotRead);
        refusal.error.number = error;
        return refusal;
    };
    TFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat seen {};
    if (fd.Get() < 0 || ::fstat(fd.Get(), &seen) != 0)
        return failed(errno);
    if (S_ISDIR(seen.st_mode))
        return failed(EISDIR);
    if (S_ISREG(seen.st_mode) && static_cast<std::uintmax_t>(seen.st_size) > SetFileMostBytes)
        return Refused(TSetRefusal::Kind::TooLarge);
    std::string bytes;
    if (S_ISREG(seen.st_mode))
        bytes.reserve(static_cast<std::size_t>(seen.st_size));
    std::vector<char> piece(std::size_t{1} << 20);
    for (;;) {
        if (stop.stop_requested())
            return Refused(TSetRefusal::Kind::Cancelled);
        // A pipe no writer has opened yet reads as ended: wait for its first bytes instead.
        pollfd ready{fd.Get(), POLLIN, 0};
        if (::poll(&ready, 1, 100) == 0)
            continue;
        const ssize_t got = ::read(fd.Get(), piece.data(), piece.size());
        if (got == 0)
            return bytes;
        if (got < 0 && errno != EAGAIN && errno != EINTR)
            return failed(errno);
        bytes.append(piece.data(), static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        if (bytes.size() > SetFileMostBytes)
            return Refused(TSetRefusal::Kind::TooLarge);
    }
}

} // namespace

std::variant<TSetFileContents, TSetRefusal> ParseSetFileAt(const std::filesystem::path& path,
                                                           std::stop_token stop) {
    auto bytes = ReadBytes(path, stop);
    if (auto* refusal = std::get_if<TSetRefusal>(&bytes))
        return std::move(*refusal);
    return ParseSetFile(std::get<std::string>(bytes), stop);
}

std::optional<std::size_t> CountSetRuns(const std::filesystem::path& path) {
    const auto parsed = ParseSetFileAt(path);
    if (const auto* contents = std::get_if<TSetFileContents>(&parsed))
        return contents->set.takes.size();
    return std::nullopt;
}

std::variant<TSetFileContents, TSetRefusal>
ReadSetFile(const std::filesystem::path& path, const TRunControl& control, std::size_t jobs) {
    auto parsed = ParseSetFileAt(path, control.stop);
    if (auto* contents = std::get_if<TSetFileContents>(&parsed))
        if (auto refusal = CheckSetRuns(contents->set.takes, control, jobs))
            return *refusal;
    return parsed;
}

std::optional<TSetRefusal> CheckSetRuns(std::vector<TTakes>& takes, const TRunControl& control,
                                        std::size_t jobs) {
    // What making a run again gave: the checked entry, or why there is none.
    struct TRemade {
        std::optional<TTakes> take;
        bool cancelled = false;
    };
    std::optional<TSetRefusal> refusal;
    std::size_t checked = 0;
    // Each run is made again and checked, for its result alone, on every core; the entries are
    // taken in order, so that the refusal names the first run that does not reproduce.
    RunPooled<TRemade>(
        takes.size(), jobs, control,
        [&](std::size_t k, const TRunControl& one) {
            TRemade remade;
            remade.cancelled = one.stop.stop_requested();
            if (remade.cancelled)
                return remade;
            const TSolveRun run = ReplayResult(takes[k].Recipe, one);
            remade.cancelled = run.failure == RunFailureKind::Cancelled;
            // No other thread reads the entry before it is handed on.
            if (!remade.cancelled)
                remade.take = ReproducedTake(std::move(takes[k]), run);
            return remade;
        },
        [&](std::size_t k, TRemade& remade) {
            if (!remade.take) {
                refusal = remade.cancelled ? Refused(TSetRefusal::Kind::Cancelled)
                                           : Refused(TSetRefusal::Kind::NotReproduced, k + 1);
                return false;
            }
            takes[k] = std::move(*remade.take);
            ++checked;
            return true;
        },
        [&] { return checked; });
    return refusal;
}

} // namespace quillmar
