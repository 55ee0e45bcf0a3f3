// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include <QPointer>
#include <QWidget>

// Disables controls for a while and gives each back the state it had: nothing the user does
// can reach them meanwhile, and whatever enabled them before still counts afterwards.
class TControlsHold {
public:
    void Hold(QWidget* control) {
        held_.emplace_back(control, control->isEnabled());
        control->setEnabled(false);
    }
    void Hold(std::initializer_list<QWidget*> controls) {
        for (QWidget* control : controls)
            Hold(control);
    }
    bool Holding() const { return !held_.empty(); }

    void Release() {
        for (const auto& [control, enabled] : held_)
            if (control)
                control->setEnabled(enabled);
        held_.clear();
    }

private:
    std::vector<std::pair<QPointer<QWidget>, bool>> held_;
};
