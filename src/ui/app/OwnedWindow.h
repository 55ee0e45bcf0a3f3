// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QShowEvent>

#include "app/WindowPlacement.h"

// A window the main window owns and opens beside itself. Each time the program shows it, it
// stands beside its owner, clear of its fields, and composes its texts in the current
// language; a window the system shows again, restored from the task bar, is not being opened.
template <class TBase> class TOwnedWindow : public TBase {
public:
    using TBase::TBase;

protected:
    virtual void FormShow() = 0;

    void showEvent(QShowEvent* event) override {
        TBase::showEvent(event);
        if (!event->spontaneous()) {
            PlaceBesideOwner(this);
            FormShow();
        }
    }
};
