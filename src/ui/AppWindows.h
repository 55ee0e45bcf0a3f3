// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/AppState.h"
#include "document/FileChooser.h"
#include "document/SetAutosave.h"
#include "main/Brendix.h"

class TForm2;
class TForm3;

// The program's windows over one set, wired as a session runs them: the main window owns the
// graph and scheme windows, and the set is autosaved after every change. Declared in this
// order so the autosave ends, removing its folder, before the windows go.
struct TAppWindows {
    TAppWindows();

    TAppState state;
    DialogFileChooser chooser;
    TForm1 form1;
    TForm2* form2;
    TForm3* form3;
    TSetAutosave autosave;
};
