// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "app/AppState.h"
#include "app/QtTranslations.h"
#include "solver/ModeInput.h"
#include "solver/SeriesRun.h"
#include "solver/SolveRun.h"
#include "widgets/ControlsHold.h"

class FileChooser;
class QLineEdit;
class QPushButton;
class TChoiceBox;
class TForm2;
class TForm3;
class TLogView;
class TMainControls;
class TRunner;
class TSeriesDialog;
class TSetAutosave;
class TSetDocument;
class TSummaryWarnings;
class TTabControl;
class TValueListEditor;

// The main window: the input fields, Solve, the summary and the log of the last run, the
// buttons of the result set and the language box. It reads the fields, runs the core and
// shows what the core returns; the set's files are its document's.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    TForm1(TAppState& state, FileChooser& chooser, QWidget* parent = nullptr);
    ~TForm1() override;
    // The graph and scheme windows that Graph and Scheme open.
    void Attach(TForm2* graph, TForm3* scheme);
    // Opens a set file as Ctrl+O does, once the file is chosen.
    void OpenSetFile(const QString& path);
    // Offers the runs of sessions that ended without closing for restoring, then calls then.
    void OfferRecovery(TSetAutosave& autosave, std::function<void()> then);

protected:
    // Closing over unsaved runs asks first; closing during a run stops it.
    void closeEvent(QCloseEvent* event) override;
    // A dropped set file opens.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateControls();

    void FormCreate();
    void EnableCalcBtn();
    void Button1Click();
    void ShowRun(quillmar::TSolveRun run, int langIndex, const quillmar::TLocaleFormat& locale);
    void TabControl1Changing(int index);
    void Button2Click();
    void Button4Click();
    void ChangeLang();
    void Button3Click();
    void Button6Click();
    void Button7Click();
    void SeriesAdded(quillmar::TSeriesField field);
    void MarkSummary();
    // The set's buttons as the set and the last run stand, in one place for every change.
    void ShowSetButtons();
    // Holds what could start a run or change the set or the language; a job of this window
    // holds the series dialog too.
    void HoldForJob(bool working);
    // A series or a job of this window is going on: no other may start.
    bool Busy() const;

    TAppState& state_;
    TForm2* graph_ = nullptr;
    TForm3* scheme_ = nullptr;
    TSeriesDialog* series_ = nullptr; // made on first use
    TSummaryWarnings* summaryWarnings_ = nullptr;
    // The last successful run until Add puts it into the set; Add is enabled while it is
    // here, so a failed run, which leaves nothing whole to add, disables it.
    std::optional<quillmar::TTakes> unadded_;
    // Save is enabled by a successful run and by a set holding runs, until Reset.
    bool saveEnabled_ = false;
    // The run leaves this thread, so the window keeps answering; what could change its inputs
    // or the set is held disabled until it ends.
    TRunner* runner_ = nullptr;
    TSetDocument* document_ = nullptr;
    TControlsHold runHold_;
    TControlsHold seriesHold_; // while a series runs
    TQtTranslations qtTexts_;

    // The form's controls by name, as the table of its controls makes them.
    std::unique_ptr<TMainControls> controls_;
    QPushButton* Button1 = nullptr; // Solve
    QPushButton* Button2 = nullptr; // Add
    QPushButton* Button3 = nullptr; // Graph
    QPushButton* Button4 = nullptr; // Reset
    QPushButton* Button5 = nullptr; // Save
    TChoiceBox* ComboBox1 = nullptr;
    TChoiceBox* ComboBox2 = nullptr;
    TTabControl* TabControl1 = nullptr;
    TValueListEditor* ValueListEditor1 = nullptr;
    TLogView* Memo1 = nullptr;
};
