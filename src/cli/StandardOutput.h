// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <streambuf>

namespace quillmar::cli {

// Standard output of the whole program, under std::cout while it lives. It remembers the
// first failed write with its error, which the C library's stream does not keep, so that
// the end of the program can tell a log lost on a full disk or a closed output. While it
// lives, SIGPIPE is ignored.
class TStandardOutput : private std::streambuf {
public:
    TStandardOutput();
    ~TStandardOutput() override;
    TStandardOutput(const TStandardOutput&) = delete;
    TStandardOutput& operator=(const TStandardOutput&) = delete;

    // Writes out what is buffered. When any write failed, says so on standard error with the
    // system's text and returns false.
    bool Finish();

private:
    int_type overflow(int_type c) override;
    int sync() override;
    bool Drain();

    std::array<char, 1 << 16> buffer_{};
    std::streambuf* previous_ = nullptr;
    int error_ = 0;
};

} // namespace quillmar::cli
