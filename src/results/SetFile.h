// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Takes.h"
#include "base/StdCompat.h"
#include "solver/RunControl.h"
#include "tables/Ulangs.h"

namespace quillmar {

// The set file (.quillmar): UTF-8 JSON holding each run's recipe and its best mode at full
// precision, so that a reopened run is made again and checked against what it gave. The
// README describes its fields.
constexpr int SetFileVersion = 1;
// The most a set file may hold, about 600,000 runs, so that no file can take the memory a
// set of them needs, or an endless one all there is.
constexpr std::size_t SetFileMostBytes = std::size_t{256} << 20;
// The deepest nesting of lists and objects a set file may have; its own go 4 deep.
constexpr std::size_t SetFileDeepest = 64;

// Why a set file is not taken; the set it was to fill is left as it was.
struct TSetRefusal {
    enum class Kind {
        CannotRead,       // detail: the system's text
        NotJson,          // at line and column
        NumberOutOfRange, // a number too large for a double, at line and column
        TooDeep,          // nested deeper than SetFileDeepest, at line and column
        TooLarge,         // more than SetFileMostBytes
        NotASet,          // valid JSON of another kind
        Newer,            // version: the file's format version
        BadRun,           // run (from 1), detail: the field at fault
        NotReproduced,    // run
        Cancelled,        // the user stopped the check
    };
    Kind kind = Kind::NotASet;
    std::size_t line = 0, column = 0;
    std::size_t run = 0;
    long long version = 0;
    std::string detail;
};

std::string SetFileBytes(const std::vector<TTakes>& takes);
// The text of one run in the file, and the file made of such texts: for a writer that keeps
// the texts of runs it wrote before.
std::string SetRunText(const TTakes& take);
std::string SetFileBytes(const std::vector<std::string>& runTexts);

// Writes the set file through the safe file writer; returns the system's error text. A stop
// request abandons a wait for a pipe's reader or for room in the pipe.
std::optional<std::string> SaveSetFile(const std::filesystem::path& path,
                                       const std::vector<TTakes>& takes, std::stop_token stop = {});

// The runs a set file holds, with their stored best modes, not yet made again. A stop request
// ends the reading with Cancelled.
std::variant<std::vector<TTakes>, TSetRefusal> ParseSetFile(std::string_view bytes,
                                                            std::stop_token stop = {});

// The same, for the file at path; reading a pipe or a device waits for its bytes a tenth of a
// second at a time, so a stop request ends any wait.
std::variant<std::vector<TTakes>, TSetRefusal> ParseSetFileAt(const std::filesystem::path& path,
                                                              std::stop_token stop = {});

// Makes each run again and checks its best mode against the stored one; each checked entry
// gets what its run gives. Stops at the first run that does not reproduce, or when asked to.
// Progress reports the share of runs checked and their count.
std::optional<TSetRefusal> CheckSetRuns(std::vector<TTakes>& takes,
                                        const TRunControl& control = {});

// The number of runs a set file holds, not checked; empty when the file is refused.
std::optional<std::size_t> CountSetRuns(const std::filesystem::path& path);

// Reads, parses and checks a set file.
std::variant<std::vector<TTakes>, TSetRefusal> ReadSetFile(const std::filesystem::path& path,
                                                           const TRunControl& control = {});

// The message for a refusal, in the given language.
std::string SetRefusalText(const TSetRefusal& refusal, const TLang& lang);

} // namespace quillmar
