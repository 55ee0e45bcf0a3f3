// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include "ProjectInfo.h"

std::optional<int> AnswerCommandLine(int argc, char** argv) {
    CLI::App app{"Quillmar: a desktop calculator for electric arc spraying of a coating onto a "
                 "rotating cylindrical workpiece. Started without options, it opens its main "
                 "window.",
                 "quillmar"};
    app.set_version_flag("--version", quillmar::VersionText("quillmar"));
    app.footer("Qt's own options, such as -platform offscreen or -style NAME, are passed on "
               "to Qt. quillmar-cli runs the same calculation from a terminal.");
    // Without this, an option meant for Qt, such as -platform, would end the program as a parse
    // error.
    app.allow_extras();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also reports --help and --version by throwing; exit prints the text and returns 0
        // for them, nonzero for a real error.
        return app.exit(e);
    }
    return std::nullopt;
}
