// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTranslator>

class QString;

// Qt's own texts (the file dialogs, the message boxes' buttons, the edit boxes' right-click
// menus) in the interface's language, from the catalogues Debian's qt6-translations-l10n
// installs beside Qt.
class TQtTranslations {
public:
    // code: the language's ISO 639-1 code. English, the language Qt is written in, and a
    // language without a catalogue get Qt's texts as they are.
    void Use(const QString& code);

private:
    QTranslator translator_;
};
