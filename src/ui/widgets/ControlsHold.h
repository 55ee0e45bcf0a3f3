// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <vector>

#include <QPointer>
#include <QVariant>
#include <QWidget>

// Disables controls for a while and gives each back the state it had: nothing the user does
// can reach them meanwhile, and whatever enabled them before still counts afterwards. Holds
// may overlap in any order (a sheet written while a series runs): a control comes back only
// when the last hold on it is released, in the state it had before the first. The keyboard's
// focus, which Qt moves on from a control it disables, comes back to it too, unless the user
// moved it meanwhile.
class TControlsHold {
public:
    void Hold(QWidget* control) {
        const int holds = control->property(HoldsKey).toInt();
        if (holds == 0)
            control->setProperty(EnabledKey, control->isEnabled());
        control->setProperty(HoldsKey, holds + 1);
        const bool focused = control->hasFocus();
        control->setEnabled(false);
        // Qt moves the focus on to the next control, which may be held next.
        if (focused) {
            if (!focused_)
                focused_ = control;
            focusMovedTo_ = control->window()->focusWidget();
        }
        held_.emplace_back(control);
    }
    void Hold(std::initializer_list<QWidget*> controls) {
        for (QWidget* control : controls)
            Hold(control);
    }
    bool Holding() const { return !held_.empty(); }

    void Release() {
        for (const QPointer<QWidget>& control : held_) {
            if (!control)
                continue;
            const int holds = control->property(HoldsKey).toInt() - 1;
            control->setProperty(HoldsKey, holds);
            if (holds <= 0)
                control->setEnabled(control->property(EnabledKey).toBool());
        }
        held_.clear();
        if (focused_ && focused_->isEnabled() && focused_->window()->focusWidget() == focusMovedTo_)
            focused_->setFocus(Qt::OtherFocusReason);
        focused_ = nullptr;
        focusMovedTo_ = nullptr;
    }

private:
    static constexpr const char* HoldsKey = "quillmarHolds";
    static constexpr const char* EnabledKey = "quillmarEnabledBeforeHolds";
    std::vector<QPointer<QWidget>> held_;
    QPointer<QWidget> focused_;
    QPointer<QWidget> focusMovedTo_;
};
