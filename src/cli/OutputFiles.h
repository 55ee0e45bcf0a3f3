// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "CliContext.h"
#include "CliOptions.h"
#include "results/SetContents.h"

namespace quillmar::cli {

// Says of each file asked for that it keeps what it held, and why.
void TellFilesKept(const TCliOptions& opt, const std::string& why);

// Writes the set to the files asked for; a file that cannot be written is reported. Ctrl+C
// abandons a write that waits for a pipe's reader. Returns the exit status.
int WriteSetFiles(const TCliOptions& opt, const TSetContents& contents, const TCliContext& context);

} // namespace quillmar::cli
