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
#include "solver/RunControl.h"
#include "solver/SeriesRun.h"
#include "solver/SolveRun.h"
#include "widgets/ControlsHold.h"

class FileChooser;
class QLineEdit;
class QPushButton;
class QToolButton;
class TChoiceBox;
class TForm2;
class TForm3;
class TLogView;
class TMainControls;
class TRunList;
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
    // Runs job on the runner with Solve's progress, its log shown as it grows, and shows the
    // run it made; a run of the set is not Add's.
    using TRunJob = std::function<quillmar::TSolveRun(quillmar::TCalcLog& log,
                                                      const quillmar::TRunControl& control)>;
    void StartRun(TRunJob job, bool ofTheSet);
    void ShowRun(quillmar::TSolveRun run, int langIndex, const quillmar::TLocaleFormat& locale,
                 bool ofTheSet);
    // Shows a run of the set as it was shown when it was made: its fields, log, summary,
    // check and plan.
    void ShowSetRun(std::size_t index);
    void ShowRunList();
    // A file's or a restored session's last run in place of what the window shows, unless the
    // window holds work of the user's that no set keeps: fields typed since the last run shown,
    // or a run not added.
    void ShowOpenedRun();
    // The count of the set's runs beside the window's fields, and the window's title: the set
    // file's name and whether the set has changed since it was written.
    void ShowSetState();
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
    TRunList* runList_ = nullptr;     // made on first use
    QToolButton* runCount_ = nullptr;
    TSummaryWarnings* summaryWarnings_ = nullptr;
    // The last successful run until Add puts it into the set; Add is enabled while it is
    // here, so a failed run, which leaves nothing whole to add, disables it.
    std::optional<quillmar::TTakes> unadded_;
    // The fields as the last run shown read them, or as the form starts.
    quillmar::TFieldTexts shownFields_;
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
