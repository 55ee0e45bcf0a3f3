#pragma once

#include <QWidget>

#include "AppState.h"

class FileChooser;

// The dependency graph window: thickness over the set against one of seven quantities.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    // owner: the main window, over which it opens centred.
    TForm2(TAppState& state, FileChooser& chooser, QWidget* owner);

private:
    TAppState& state_;
    FileChooser& chooser_;
};
