// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ChoiceBox.h"

#include <algorithm>

#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionComboBox>

// Follows Qt's signals to keep chosen_ apart from the combo box's own index: activated stores the
// entry, textEdited clears it, and both then emit Changed. The key and focus handlers raise
// finishingEdit_ around the base class call, during which Picked drops activations. Choose and
// ShowTyped set chosen_ themselves, since setting an index or text from code sends neither signal.
TChoiceBox::TChoiceBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::activated, this, &TChoiceBox::Picked);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        chosen_ = -1;
        emit Changed();
    });
    // Qt leaves a text set while the box is not being edited scrolled to its end, cutting off
    // the start of a long name.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] {
        if (!hasFocus())
            lineEdit()->setCursorPosition(0);
    });
}

void TChoiceBox::Choose(int index) {
    // Already chosen for those who follow the text the choice shows.
    chosen_ = index;
    setCurrentIndex(index);
    chosen_ = currentIndex();
}

void TChoiceBox::ShowTyped(const QString& text) {
    setEditText(text);
    chosen_ = -1;
}

void TChoiceBox::SetEntryData(int index, const QVariant& value, int role) {
    const QString shown = currentText();
    const int chosen = chosen_;
    setItemData(index, value, role);
    if (chosen < 0)
        ShowTyped(shown);
    if (!hasFocus())
        lineEdit()->setCursorPosition(0);
}

int TChoiceBox::WholeEntriesWidth() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, fontMetrics().horizontalAdvance(itemText(i)));
    // The edit line keeps a margin on either side of its text and room for the cursor.
    constexpr int TextMargins = 8;
    return width() - field.width() + widest + TextMargins;
}

void TChoiceBox::Picked(int index) {
    if (finishingEdit_)
        return;
    chosen_ = index;
    emit Changed();
}

void TChoiceBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QComboBox::keyPressEvent(event);
        return;
    }
    const QScopedValueRollback<bool> finishing(finishingEdit_, true);
    QComboBox::keyPressEvent(event);
}

void TChoiceBox::focusOutEvent(QFocusEvent* event) {
    {
        const QScopedValueRollback<bool> finishing(finishingEdit_, true);
        QComboBox::focusOutEvent(event);
    }
    lineEdit()->setCursorPosition(0);
}
