#pragma once

#include <QWidget>

#include "AppState.h"

// The scheme window: a drawing of the spraying set-up.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    // owner: the main window, over which it opens centred.
    TForm3(const TAppState& state, QWidget* owner);

private:
    const TAppState& state_;
};
