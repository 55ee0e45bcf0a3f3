// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>

// An editable combo box that tells a chosen entry from typed text. Qt keeps the old index
// while the user types, and on Return or focus loss selects the first entry whose text
// matches what was typed; both would make typed text pass for a choice, and the second would
// pick the wrong one of two entries with the same name. ChosenIndex() is the entry the user
// last picked by mouse, keys or wheel, or -1 once they type, whatever they type. While it is
// not being edited, the box shows the start of its text.
class TChoiceBox : public QComboBox {
    Q_OBJECT
public:
    explicit TChoiceBox(QWidget* parent);

    int ChosenIndex() const { return chosen_; }
    // Selects an entry as if the user had picked it, without announcing a change.
    void Choose(int index);
    // Shows text as if the user had typed it, without announcing a change.
    void ShowTyped(const QString& text);
    // Sets an entry's data of a role other than its text: Qt would put the chosen entry's text
    // back over a typed one and show its end.
    void SetEntryData(int index, const QVariant& value, int role);
    // How wide the box must be to show its longest entry whole in its edit line.
    int WholeEntriesWidth() const;

signals:
    // The user picked an entry or edited the text.
    void Changed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Picked(int index);

    int chosen_ = -1;
    // Set while Qt finishes an edit: an activation then is Qt matching the typed text.
    bool finishingEdit_ = false;
};
