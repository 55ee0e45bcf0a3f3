// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include <QObject>
#include <QPointer>

#include "results/SetFile.h"

class QWidget;
class TMainControls;

// What of a session the autosave keeps besides the set: the windows' sizes, each under its
// object name, and the main window's fields, so that a session restored after a crash looks
// as it was left.
class TSessionKeeper : public QObject {
    Q_OBJECT
public:
    TSessionKeeper(const TMainControls& controls, QObject* parent);

    // A window whose size is kept; a null one is none.
    void Watch(QWidget* window);
    quillmar::TSessionTexts Texts() const;
    // The sizes kept, and with fields the fields' texts too.
    void Restore(const quillmar::TSessionTexts& texts, bool fields) const;

signals:
    // A field's text or a window's size changed.
    void Changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const TMainControls& controls_;
    std::vector<QPointer<QWidget>> windows_;
};
