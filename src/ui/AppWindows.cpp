// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppWindows.h"

#include "document/AutosaveSign.h"
#include "graph/UGraph.h"
#include "main/SessionKeeper.h"
#include "scheme/UShema.h"

// Builds the windows over one shared state, then connects them: changes to the set or the session
// reach the autosave through signals, and a language change relabels the autosave sign.
TAppWindows::TAppWindows()
    : form1(state, chooser), form2(new TForm2(state, chooser, &form1)),
      form3(new TForm3(state, &form1)), autosave(state, TSetAutosave::UserFolder()) {
    form1.Attach(form2, form3);
    QObject::connect(&state.SetChanges, &TSetChanges::changed, &autosave, &TSetAutosave::Changed);
    // The captured reference stays valid because autosave, declared after form1, is destroyed
    // first.
    autosave.KeepSession([&session = form1.Session()] { return session.Texts(); });
    QObject::connect(&form1.Session(), &TSessionKeeper::Changed, &autosave,
                     &TSetAutosave::SessionChanged);
    auto* sign = new TAutosaveSign(state, autosave, &form1);
    QObject::connect(&form1, &TForm1::LangChanged, sign, &TAutosaveSign::Relabel);
}
