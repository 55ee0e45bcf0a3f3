// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "results/ResultSet.h"

class QPushButton;
class TSetDocument;

// The set file's commands in the main window: Save by its button and Ctrl+S, Ctrl+P printing
// the process sheet of every run, Ctrl+O opening a chosen file. The keys do nothing while
// busy says a job of the window goes on, which holds the button already.
void AddDocumentCommands(TSetDocument& document, QPushButton& save, const quillmar::TResultSet& set,
                         std::function<bool()> busy);
