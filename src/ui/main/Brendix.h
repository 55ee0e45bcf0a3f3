#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include <QWidget>

#include "app/AppState.h"
#include "app/QtTranslations.h"
#include "solver/ModeInput.h"
#include "solver/SeriesRun.h"
#include "solver/SolveRun.h"
#include "widgets/ControlsHold.h"

class FileChooser;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TChoiceBox;
class TForm2;
class TForm3;
class TLogView;
class TRunner;
class TSeriesDialog;
class TSetAutosave;
class TSummaryWarnings;
class TTabControl;
class TValueListEditor;

// The main window: the input fields, Solve, the summary and the log of the last run, the
// buttons of the result set and the language box. It reads the fields, runs the core and
// shows what the core returns.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    TForm1(TAppState& state, FileChooser& chooser, QWidget* parent = nullptr);
    // The graph and scheme windows that Graph and Scheme open.
    void Attach(TForm2* graph, TForm3* scheme);
    // Opens a set file on the worker thread, asking first whether to add or replace when the
    // set holds unsaved runs; a refused file leaves the set as it was.
    void OpenSetFile(const QString& path);
    // Offers the runs of sessions that ended without closing (a crash, a kill) for restoring,
    // then calls then; restored runs are written to this session's autosave before the old
    // autosaves go.
    void OfferRecovery(TSetAutosave& autosave, std::function<void()> then);

signals:
    // The set changed: runs were added, opened or restored, or Reset emptied it.
    void SetChanged();

protected:
    // Closing during a run stops it first.
    void closeEvent(QCloseEvent* event) override;
    // A dropped set file opens.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateControls();
    void AnchorControls();
    void SetTabOrder();

    void FormCreate();
    void EnableCalcBtn();
    void Button1Click();
    void ShowRun(quillmar::TSolveRun run, int langIndex, const quillmar::TLocaleFormat& locale);
    void TabControl1Changing(int index);
    void Button2Click();
    void Button4Click();
    // Asks for a file and writes the set to it on the runner's thread; saved follows once it
    // is written.
    void SaveReport(std::function<void()> saved = {});
    void OpenClick();
    // Reads and checks set files on the worker thread; opened gets their runs, while a refused
    // file shows its message.
    void ReadSetFiles(std::vector<std::filesystem::path> files,
                      std::function<void(std::vector<quillmar::TTakes>)> opened);
    void SetOpened(std::vector<quillmar::TTakes> takes, bool replace);
    void ChangeLang();
    void Button3Click();
    void Button6Click();
    void Button7Click();
    void SeriesAdded(quillmar::TSeriesField field);
    void MarkSummary();
    // Holds what could start a run or change the set or the language.
    void HoldControls(TControlsHold& hold);

    quillmar::TFieldTexts FieldTexts() const;
    std::vector<QLineEdit*> NumberFields() const;

    TAppState& state_;
    FileChooser& chooser_;
    TForm2* graph_ = nullptr;
    TForm3* scheme_ = nullptr;
    TSeriesDialog* series_ = nullptr; // made on first use
    TSummaryWarnings* summaryWarnings_ = nullptr;
    // The last successful run until Add puts it into the set; Add is enabled while it is
    // here, so a failed run, which leaves nothing whole to add, disables it.
    std::optional<quillmar::TTakes> unadded_;
    // The run leaves this thread, so the window keeps answering; what could change its inputs
    // or the set is held disabled until it ends.
    TRunner* runner_ = nullptr;
    TControlsHold runHold_;
    TQtTranslations qtTexts_;
    TControlsHold seriesHold_; // while a series runs

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    TChoiceBox* ComboBox1 = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QLabel* Label12 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label15 = nullptr;
    QLineEdit* Edit7 = nullptr;
    QLabel* Label16 = nullptr;
    QLineEdit* Edit8 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label13 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* Label19 = nullptr;
    QLineEdit* Edit9 = nullptr;
    QLabel* Label20 = nullptr;
    QLineEdit* Edit10 = nullptr;
    QLabel* Label18 = nullptr;
    QLabel* Label17 = nullptr;
    QPushButton* Button1 = nullptr;
    TTabControl* TabControl1 = nullptr;
    TValueListEditor* ValueListEditor1 = nullptr;
    TLogView* Memo1 = nullptr;
    TChoiceBox* ComboBox2 = nullptr;
    QWidget* Panel1 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;
    QPushButton* Button7 = nullptr; // a series of runs
    QLabel* Label21 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button4 = nullptr;
};
