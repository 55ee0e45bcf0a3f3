// SPDX-License-Identifier: GPL-3.0-or-later
#include "StandardOutput.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iostream>
#include <system_error>

namespace quillmar::cli {

TStandardOutput::TStandardOutput() {
    // A reader that left (a pipe into head) makes writes fail with EPIPE instead of ending the
    // program: the run goes on, and the files asked for are still written.
    std::signal(SIGPIPE, SIG_IGN);
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    previous_ = std::cout.rdbuf(this);
}

TStandardOutput::~TStandardOutput() {
    Drain();
    std::cout.rdbuf(previous_);
}

bool TStandardOutput::Finish() {
    std::cout.flush();
    if (Drain())
        return true;
    std::cerr << "quillmar-cli: cannot write standard output: "
              << std::generic_category().message(error_) << '\n';
    return false;
}

TStandardOutput::int_type TStandardOutput::overflow(int_type c) {
    if (!Drain())
        return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int TStandardOutput::sync() {
    return Drain() ? 0 : -1;
}

// After a failure what is buffered is dropped: it can no longer reach the output whole.
bool TStandardOutput::Drain() {
    for (const char* p = pbase(); error_ == 0 && p < pptr();) {
        const ssize_t written = ::write(STDOUT_FILENO, p, static_cast<std::size_t>(pptr() - p));
        if (written >= 0)
            p += written;
        else if (errno != EINTR)
            error_ = errno;
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return error_ == 0;
}

} // namespace quillmar::cli
