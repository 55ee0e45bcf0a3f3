// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include <QWidget>

#include "app/OwnedWindow.h"

#include "app/AppState.h"
#include "results/DependencyGraph.h"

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
class QTimer;
class TChartMarks;
class TChartPoints;
class TRunner;

// The dependency graph window: a result over the set (the thickness unless another is chosen)
// against one of the quantities a run has.
class TForm2 : public TOwnedWindow<QWidget> {
    Q_OBJECT
public:
    // owner: the main window, over which it opens centred.
    TForm2(TAppState& state, FileChooser& chooser, QWidget* owner);
    // Shows the window on the given dependency item and Y quantity rather than the first.
    void ShowItem(int item, int value = 0);

private:
    void FormCreate();
    void CreateChart();
    void FormShow() override;
    void DrawGraph();
    // The lines' names beside the plot, when there are several.
    void ShowLegend(const quillmar::TDependencyGraph& graph);
    // The dependency items name the Y quantity: their texts follow it.
    void NameItems();
    // index: in the points drawn last, -1 for none.
    void ShowPointTip(qsizetype index);
    void N1Click();
    void Button2Click();

    TAppState& state_;
    FileChooser& chooser_;
    int openingItem_ = 0;  // the item the window opens on, drawn once
    int openingValue_ = 0; // and its Y quantity
    // The points drawn last, in the order of the series, for their tooltips.
    std::vector<quillmar::TGraphPoint> points_;
    QString xTitle_, yTitle_;
    // Redraws once after the set's changes of a moment, a series' batches among them.
    QTimer* redraw_;
    // Writes the saved picture, so that a file that makes the save wait leaves the window free.
    TRunner* saver_;

    QFrame* Panel1;
    QLabel* Label1;
    QComboBox* ComboBox1;
    QLabel* Label2;
    QComboBox* ComboBox2; // the Y quantity
    QChartView* Chart1;
    QFrame* Panel2;
    QPushButton* Button1;
    QPushButton* Button2;
    QMenu* PopupMenu1;
    QAction* N1;
    QLineSeries* Series1;
    // Series1's diamonds up to the marked runs, and its marks.
    QScatterSeries* Series1Pointer;
    TChartMarks* Series1Marks;
    // The lines and diamonds past the marked runs or of several groups, and the point under
    // the cursor at any size.
    TChartPoints* Series1Points;
    // One empty series a line, for its name and colour in the legend.
    QList<QLineSeries*> legendSeries_;
    QCategoryAxis* LeftAxis;
    QCategoryAxis* BottomAxis;
};
