// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include "results/ResultSet.h"

// The set's change notice as a Qt signal, for the windows and the autosave to follow.
class TSetChanges : public QObject {
    Q_OBJECT
public:
    explicit TSetChanges(quillmar::TResultSet& set);
    ~TSetChanges() override;

signals:
    // Runs were added, opened, restored or removed, a note or the assumptions changed, or the
    // set was emptied or saved: change says which.
    void changed(const quillmar::TSetChange& change);
    // A group was shown or hidden on the graph, which changes nothing of the set.
    void shownChanged();

private:
    quillmar::TResultSet& set_;
};
