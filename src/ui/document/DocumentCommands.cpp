// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/DocumentCommands.h"

#include <utility>

#include <QPushButton>
#include <QShortcut>

#include "document/SetDocument.h"

// Connects the save button and three standard key sequences to the document. With the document as
// context object, the connections end when it is destroyed; set is held by reference and must
// outlive the shortcuts.
void AddDocumentCommands(TSetDocument& document, QPushButton& save, const quillmar::TResultSet& set,
                         std::function<bool()> busy) {
    QWidget* window = save.window();
    QObject::connect(&save, &QPushButton::clicked, &document, [&document] { document.Save(); });
    const auto onKey = [&](QKeySequence keys, std::function<void()> command) {
        // The window owns the shortcut. busy and command are copied into the handler, which
        // outlives this call.
        QObject::connect(new QShortcut(keys, window), &QShortcut::activated, &document,
                         [busy, command = std::move(command)] {
                             if (!busy())
                                 command();
                         });
    };
    onKey(QKeySequence::Save, [&document] { document.Save(); });
    onKey(QKeySequence::Print, [&document, &set] { document.PrintSheet(quillmar::EveryRun(set)); });
    onKey(QKeySequence::Open, [&document] { document.OpenChosen(); });
}
