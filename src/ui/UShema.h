#pragma once

#include <QWidget>

#include "AppState.h"

class QLabel;

// The scheme window: a drawing of the spraying set-up.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    // owner: the main window, over which it opens centred.
    TForm3(const TAppState& state, QWidget* owner);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();

    const TAppState& state_;
    QLabel* Image1;
};
