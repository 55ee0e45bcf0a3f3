// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/KeyShortcuts.h"

#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

void ClickOnEnter(QPushButton* button, const std::vector<QLineEdit*>& fields) {
    // A disabled button ignores click(); an editable combo box's own handling of Return runs
    // first, as it was connected first.
    for (QLineEdit* field : fields)
        QObject::connect(field, &QLineEdit::returnPressed, button, &QPushButton::click);
}

void CloseOnEscape(QWidget* window) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
}
