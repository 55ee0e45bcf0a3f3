// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The command-line front end run as a user runs it, for the tests of each of its concerns.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "TestFiles.h"

namespace fs = std::filesystem;

struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the command-line front end with the given (shell-quoted) arguments; its standard
// output goes to a file read back, or where stdoutTo (a shell redirection) sends it.
inline CliResult RunCli(const std::string& args, const std::string& stdoutTo = "") {
    // CTest runs the cases as separate processes at once: each needs its own files.
    const fs::path dir = fs::temp_directory_path();
    const std::string stem = "quillmar-cli-" + std::to_string(getpid());
    const fs::path out = dir / (stem + ".out");
    const fs::path err = dir / (stem + ".err");
    const std::string command = std::string("LC_ALL=C.UTF-8 '") + QUILLMAR_CLI + "' " + args + " " +
                                (stdoutTo.empty() ? ">'" + out.string() + "'" : stdoutTo) + " 2>'" +
                                err.string() + "' </dev/null";
    const int raw = std::system(command.c_str());
    CliResult r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = ReadAll(out);
    r.err = ReadAll(err);
    fs::remove(out);
    fs::remove(err);
    return r;
}

inline const std::string StartUpRun =
    "--diameter 100 --length 200 --nozzle 5 --rpm 100 --thickness 0.5 ";

inline std::size_t Lines(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}
