// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

namespace quillmar {
class TResultSet;
}

// The set's change notice as a Qt signal, for the windows and the autosave to follow.
class TSetChanges : public QObject {
    Q_OBJECT
public:
    explicit TSetChanges(quillmar::TResultSet& set);
    ~TSetChanges() override;

signals:
    // Runs were added, opened, restored or removed, or the set was emptied or saved.
    void changed();

private:
    quillmar::TResultSet& set_;
};
