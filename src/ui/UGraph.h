#pragma once

#include <QWidget>

#include "AppState.h"

class FileChooser;
class QAction;
class QCategoryAxis;
class QChartView;
class QComboBox;
class QFrame;
class QLabel;
class QLineSeries;
class QMenu;
class QPushButton;
class QScatterSeries;
class TChartMarks;

// The dependency graph window: thickness over the set against one of seven quantities.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    // owner: the main window, over which it opens centred.
    TForm2(TAppState& state, FileChooser& chooser, QWidget* owner);
    // Shows the window on the given dependency item rather than the first.
    void ShowItem(int item);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void CreateChart();
    void FormShow();
    void DrawGraph();
    void N1Click();
    void Button2Click();

    TAppState& state_;
    FileChooser& chooser_;
    int openingItem_ = 0; // the item the window opens on, drawn once

    QFrame* Panel1;
    QLabel* Label1;
    QComboBox* ComboBox1;
    QChartView* Chart1;
    QFrame* Panel2;
    QPushButton* Button1;
    QPushButton* Button2;
    QMenu* PopupMenu1;
    QAction* N1;
    QLineSeries* Series1;
    // Series1's diamonds, each in its own colour, and its marks.
    QScatterSeries* Series1Pointer;
    TChartMarks* Series1Marks;
    QCategoryAxis* LeftAxis;
    QCategoryAxis* BottomAxis;
};
