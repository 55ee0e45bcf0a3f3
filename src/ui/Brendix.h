#pragma once

#include <QWidget>

#include "AppState.h"

class FileChooser;
class TForm2;
class TForm3;

// The main window.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    TForm1(TAppState& state, FileChooser& chooser, QWidget* parent = nullptr);
    // The graph and scheme windows that Graph and Scheme open.
    void Attach(TForm2* graph, TForm3* scheme);

private:
    TAppState& state_;
    FileChooser& chooser_;
    TForm2* graph_ = nullptr;
    TForm3* scheme_ = nullptr;
};
