// SPDX-License-Identifier: GPL-3.0-or-later
#include "main/UnreadableField.h"

#include <QLineEdit>

#include "app/QtText.h"
#include "solver/NumberText.h"

// Tries the fields in the order given and stops at the first one ReadNumber rejects, so the fields
// after it are neither read nor touched.
QLineEdit* FocusFirstUnreadable(const std::vector<QLineEdit*>& fields,
                                std::string_view decimalSeparator) {
    for (QLineEdit* field : fields) {
        if (quillmar::ReadNumber(U8(field->text()), decimalSeparator))
            continue;
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
        return field;
    }
    return nullptr;
}
