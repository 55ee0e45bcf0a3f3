// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <vector>

#include <QObject>
#include <QString>

#include "document/BackgroundSave.h"
#include "results/OrphanAutosaves.h"
#include "results/SetContents.h"
#include "results/SetFile.h"

class FileChooser;
class QMimeData;
class QWidget;
class TRunner;
class TSetAutosave;
struct TAppState;
struct TSheetJob;

// The set as a document of the main window: saved as a report, a table, a set file or a process
// sheet, printed as a process sheet, opened from a set file chosen, dropped or named at start,
// restored from a session that ended without closing, and the question before closing over unsaved
// runs. Files are read and written on the window's runner, so the window keeps answering.
class TSetDocument : public QObject {
    Q_OBJECT
public:
    // window: where the dialogs and messages stand; runner: the window's, one job at a time.
    TSetDocument(TAppState& state, FileChooser& chooser, TRunner& runner, QWidget* window);

    // Asks for a file and writes the set to it; saved follows once it is written.
    void Save(std::function<void()> saved = {});
    // Asks for a PDF file and writes the process sheet of the runs at these places in the set.
    void SaveSheet(std::vector<std::size_t> runs);
    // Prints the process sheet of the runs at these places in the set, after the print dialog,
    // on the worker thread with its progress and Cancel.
    void PrintSheet(std::vector<std::size_t> runs);
    // Asks for a set file and opens it.
    void OpenChosen();
    // Opens a set file, asking first whether to add or replace when the set holds unsaved
    // runs; a refused file leaves the set as it was.
    void Open(const QString& path);
    // Offers the runs of sessions that ended without closing (a crash, a kill) for restoring,
    // then calls then; restored runs are written to this session's autosave before the old
    // autosaves go.
    void OfferRecovery(TSetAutosave& autosave, std::function<void()> then);
    // Whether the window may close now. Over unsaved runs it asks; on Save… the window is
    // closed once the set is written. During a save or a restore it waits, and closes the
    // window again once the job has ended.
    bool MayClose();
    // A drag of one set file is taken, and its drop opens it.
    static bool IsSetFileDrag(const QMimeData& data);
    void Drop(const QMimeData& data);
    // The set file that holds the set: the last one saved or opened in place of the set;
    // empty for a set no file was opened into or saved as, and after Reset.
    QString File() const { return file_; }
    void ForgetFile();

signals:
    // File() changed.
    void FileChanged();
    // Runs of a file opened, dropped or restored are in the set, the last of them at its end;
    // a restored session's windows' texts come with them.
    void RunsOpened(const quillmar::TSessionTexts& session);
    // A file is being read or written: what could start a run or change the set or the
    // language is to be held until Working(false).
    void Working(bool working);

private:
    void SetFile(const QString& path);
    // The process sheet of the runs at these places as the set and the language stand now.
    TSheetJob Sheet(std::vector<std::size_t> runs) const;
    TFileWrite SheetWrite(std::vector<std::size_t> runs) const;
    // Writes on the runner, holding the window meanwhile; once written, a set file becomes
    // File(), marksSaved clears the unsaved mark if nothing changed since, and saved is called.
    void WriteInBackground(const QString& path, TFileWrite write, const QString& setFile,
                           bool marksSaved, std::function<void()> saved);
    // Reads and checks set files on the worker thread; opened gets their runs with their groups
    // (of several files, merged) and assumptions, while a refused file shows its message.
    void Read(std::vector<std::filesystem::path> files,
              std::function<void(quillmar::TSetContents)> opened);
    // Calls next once the runner has no job: a job started meanwhile (showing the last run
    // restored makes it again) would turn away what next starts, a file named at start.
    void WhenIdle(std::function<void()> next);
    // Names each session set aside, with why, in a message of its own.
    void TellSetAside(const std::vector<quillmar::TSetAsideSession>& sessions) const;

    TAppState& state_;
    FileChooser& chooser_;
    TRunner& runner_;
    QWidget* window_;
    QString file_;
    // A save or a restore is going on, which a close waits for.
    bool waitOnClose_ = false;
    // What is to follow once the runner's job has ended.
    std::function<void()> afterJob_;
};
