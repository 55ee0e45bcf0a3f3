// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

#include <QWidget>

#include "app/AppState.h"
#include "app/QtTranslations.h"
#include "results/SetFile.h"
#include "solver/SeriesRun.h"

class FileChooser;
class QPushButton;
class TChoiceBox;
class TForm2;
class TForm3;
class TMainControls;
class TRunList;
class TRunView;
class TRunner;
class TSeriesDialog;
class TSetAutosave;
class TSetButtons;
class TSetDocument;
class TSessionKeeper;
class TSetStateView;
class TTabControl;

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
    // The windows' sizes and the fields, for the autosave to keep.
    TSessionKeeper& Session() const { return *session_; }

signals:
    // Another language was chosen; state's is the new one.
    void LangChanged();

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
    // Shows a run of the set as it was shown when it was made: its fields, log, summary,
    // check and plan.
    void ShowSetRun(std::size_t index);
    void ShowRunList();
    // A file's or a restored session's last run in place of what the window shows, and the
    // session's fields over it, unless the window holds work of the user's that no set keeps:
    // fields typed since the last run shown, or a run not added. The session's window sizes
    // come back in any case.
    void ShowOpenedRun(const quillmar::TSessionTexts& session);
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
    // The run leaves this thread, so the window keeps answering; what could change its inputs
    // or the set is held disabled until it ends.
    TRunner* runner_ = nullptr;
    TSetDocument* document_ = nullptr;
    TQtTranslations qtTexts_;

    // The form's controls by name, as the table of its controls makes them.
    std::unique_ptr<TMainControls> controls_;
    std::unique_ptr<TSetButtons> setButtons_;
    TRunView* runView_ = nullptr;
    TSetStateView* setState_ = nullptr;
    TSessionKeeper* session_ = nullptr;
    QPushButton* Button1 = nullptr; // Solve
    TChoiceBox* ComboBox1 = nullptr;
    TChoiceBox* ComboBox2 = nullptr;
    TTabControl* TabControl1 = nullptr;
};
