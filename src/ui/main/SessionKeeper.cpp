// SPDX-License-Identifier: GPL-3.0-or-later
#include "main/SessionKeeper.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QWidget>

#include "app/QtText.h"
#include "app/WindowSizes.h"
#include "main/MainControls.h"

namespace {

// Turns the fields' texts and the watched windows' sizes into one map and back, and emits Changed
// when either changes. Texts and Restore find a window by the same key, so watched windows need
// distinct object names that stay the same between sessions. A window must be given to Watch
// before Restore can size it.
std::string SizeKey(const QWidget* window) {
    return U8(window->objectName()) + "/size";
}

// "900x420", as a size reads in any language.
std::string SizeText(QSize size) {
    return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

// "900x420" gives 900 by 420; a text that does not match as a whole, such as "900x", gives an
// invalid size. Five digits at most keep toInt in range.
QSize SizeOf(const std::string& text) {
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,5})x([0-9]{1,5})$"));
    const auto match = form.match(Q(text));
    return match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize();
}

} // namespace

TSessionKeeper::TSessionKeeper(const TMainControls& controls, QObject* parent)
    : QObject(parent), controls_(controls) {
    for (QLineEdit* edit : controls_.Edits())
        connect(edit, &QLineEdit::textChanged, this, &TSessionKeeper::Changed);
    connect(controls_.Get<QComboBox>("ComboBox1"), &QComboBox::currentTextChanged, this,
            &TSessionKeeper::Changed);
}

void TSessionKeeper::Watch(QWidget* window) {
    if (!window)
        return;
    // The QPointer turns null when its window is destroyed, which is why Texts and Restore test
    // each one.
    windows_.emplace_back(window);
    window->installEventFilter(this);
}

quillmar::TSessionTexts TSessionKeeper::Texts() const {
    quillmar::TSessionTexts texts = controls_.NamedTexts();
    for (const QWidget* window : windows_)
        if (window)
            texts[SizeKey(window)] = SizeText(KeptSize(window));
    return texts;
}

void TSessionKeeper::Restore(const quillmar::TSessionTexts& texts, bool fields) const {
    // A file opened, or a session that kept no texts.
    if (texts.empty())
        return;
    for (QWidget* window : windows_)
        if (const auto found = window ? texts.find(SizeKey(window)) : texts.end();
            found != texts.end())
            RestoreSize(window, SizeOf(found->second));
    if (fields)
        controls_.ShowNamedTexts(texts);
}

bool TSessionKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize)
        emit Changed();
    // The resize is only noted here, and passes on to the window.
    return QObject::eventFilter(watched, event);
}
