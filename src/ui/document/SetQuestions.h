// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

#include <vector>

#include "results/OrphanAutosaves.h"
#include "tables/Ulangs.h"

class QWidget;

// Closing with runs not yet saved to a file: Save…, Discard or Cancel.
enum class TCloseAnswer { Save, Discard, Cancel };
TCloseAnswer AskBeforeClosing(QWidget* parent, const quillmar::TLang& lang);

// Opening a set file while the set holds unsaved runs: add the file's runs, replace the set
// with them, or neither.
enum class TOpenAnswer { Add, Replace, Cancel };
TOpenAnswer AskAddOrReplace(QWidget* parent, const quillmar::TLang& lang);

// At start, runs of a session that did not end properly: restore them or discard them.
enum class TRestoreAnswer { Restore, Discard };
// Each session is listed by when it last wrote and how many runs it holds, oldest first.
TRestoreAnswer AskRestore(QWidget* parent, const quillmar::TLang& lang,
                          const std::vector<quillmar::TOrphanSession>& sessions);
