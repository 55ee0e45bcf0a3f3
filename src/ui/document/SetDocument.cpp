// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/SetDocument.h"

#include <memory>
#include <utility>
#include <variant>

#include <QMimeData>
#include <QPrinter>
#include <QUrl>
#include <QWidget>

#include "app/AppState.h"
#include "app/QtText.h"
#include "app/SystemLocale.h"
#include "document/BackgroundSave.h"
#include "document/FileChooser.h"
#include "document/SetAutosave.h"
#include "document/SetQuestions.h"
#include "document/SheetPdf.h"
#include "results/Autosave.h"
#include "results/CsvTable.h"
#include "results/OrphanAutosaves.h"
#include "results/ReportFile.h"
#include "results/ResultSet.h"
#include "results/SetFile.h"
#include "tasks/Runner.h"
#include "widgets/ErrorBox.h"

namespace {

// Drives the set's file work: saving it, opening or merging set files, and restoring orphaned
// autosaves. Save and Read hand the slow part to the runner with copies or file paths, and the set
// changes in the callbacks that follow the job. Working(true) goes out before the job and
// Working(false) first thing after it. Save, OpenChosen and Open return at once while the runner
// is busy. The file name changes through SetFile, so FileChanged is emitted from one place.
const QString SetSuffix = QStringLiteral("quillmar");

QString SetFilter(const quillmar::TLang& lang) {
    return Q(lang.SetFile[quillmar::TSetFileText::Filter]) + QStringLiteral(" (*.") + SetSuffix +
           ')';
}

// What a read of set files shows while it makes their runs again.
TProgressTexts OpeningTexts(const quillmar::TLang& lang) {
    using quillmar::TSetFileText;
    return {Q(lang.SetFile[TSetFileText::OpeningCaption]),
            Q(lang.SetFile[TSetFileText::OpeningCaption]),
            Q(lang.SetFile[TSetFileText::RunsChecked]),
            Q(lang.Progress[quillmar::TProgress::Cancel])};
}

} // namespace

TSetDocument::TSetDocument(TAppState& state, FileChooser& chooser, TRunner& runner, QWidget* window)
    : QObject(window), state_(state), chooser_(chooser), runner_(runner), window_(window) {
    connect(&runner_, &TRunner::Ended, this, [this] {
        if (auto next = std::exchange(afterJob_, {}))
            next();
    });
}

void TSetDocument::Save(std::function<void()> saved) {
    if (runner_.Running())
        return;
    constexpr int CsvFilter = 1;
    constexpr int SetFileFilter = 2;
    constexpr int SheetFilter = 3;
    const quillmar::TLang& lang = state_.Lang();
    const TSaveRequest request{
        QStringLiteral("Report"),
        {QStringLiteral("Текстовый файл (*.txt)"), Q(lang.CsvFilter) + QStringLiteral(" (*.csv)"),
         SetFilter(lang), Q(lang.Sheet[quillmar::TSheetText::Filter])},
        {QStringLiteral("txt"), QStringLiteral("csv"), SetSuffix, QStringLiteral("pdf")}};
    const auto choice = chooser_.ChooseSaveFile(window_, request);
    if (!choice)
        return;
    // The worker writes copies: the set and the language may change while it waits.
    const auto& takes = state_.Set.Takes();
    TFileWrite write;
    if (choice->filterIndex == SetFileFilter)
        write = [set = state_.Set.Contents()](const std::filesystem::path& path,
                                              std::stop_token stop) {
            return quillmar::SaveSetFile(path, set, std::move(stop));
        };
    else if (choice->filterIndex == SheetFilter)
        write = SheetWrite(quillmar::EveryRun(state_.Set));
    else if (choice->filterIndex == CsvFilter)
        write = [takes, lang, separator = SystemLocaleFormat().decimalSeparator](
                    const std::filesystem::path& path, std::stop_token stop) {
            return quillmar::SaveCsvTable(path, takes, lang, separator, std::move(stop));
        };
    else
        write = [takes, lang](const std::filesystem::path& path, std::stop_token stop) {
            return quillmar::SaveReport(path, takes, lang, std::move(stop));
        };
    WriteInBackground(choice->path, std::move(write),
                      choice->filterIndex == SetFileFilter ? choice->path : QString(),
                      choice->filterIndex != SheetFilter, std::move(saved));
}

void TSetDocument::SaveSheet(std::vector<std::size_t> runs) {
    if (runs.empty() || runner_.Running())
        return;
    const QString filter = Q(state_.Lang().Sheet[quillmar::TSheetText::Filter]);
    const auto choice = chooser_.ChooseSaveFile(
        window_, {QStringLiteral("Report"), {filter}, {QStringLiteral("pdf")}});
    if (choice)
        WriteInBackground(choice->path, SheetWrite(std::move(runs)), {}, false, {});
}

TFileWrite TSetDocument::SheetWrite(std::vector<std::size_t> runs) const {
    return [job = Sheet(std::move(runs))](const std::filesystem::path& path, std::stop_token stop) {
        return SaveSheetPdf(path, job, std::move(stop));
    };
}

void TSetDocument::WriteInBackground(const QString& path, TFileWrite write, const QString& setFile,
                                     bool marksSaved, std::function<void()> saved) {
    // Held as for a run: no run may join the set while its file is written without it.
    emit Working(true);
    waitOnClose_ = true;
    SaveInBackground(runner_, window_, state_.Lang(), path, std::move(write),
                     [this, revision = state_.Set.Revision(), saved = std::move(saved), setFile,
                      marksSaved](bool written) {
                         waitOnClose_ = false;
                         emit Working(false);
                         if (!written)
                             return;
                         if (!setFile.isEmpty())
                             SetFile(setFile);
                         // A sheet holds the runs as printed, not as a set or a report that reads
                         // back.
                         if (marksSaved)
                             state_.Set.MarkSaved(revision);
                         if (saved)
                             saved();
                     });
}

TSheetJob TSetDocument::Sheet(std::vector<std::size_t> runs) const {
    return {std::make_shared<const quillmar::TSetContents>(state_.Set.Contents()), std::move(runs),
            state_.Lang(), SystemLocaleFormat().decimalSeparator, LocalNow()};
}

void TSetDocument::PrintSheet(std::vector<std::size_t> runs) {
    if (runs.empty() || runner_.Running())
        return;
    const quillmar::TLang& lang = state_.Lang();
    // The worker draws on it; the dialog fills it in here.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setPageLayout(SheetPageLayout());
    printer->setDocName(Q(lang.Sheet[quillmar::TSheetText::Title]));
    if (!chooser_.ChoosePrinter(window_, *printer))
        return;
    // On the worker thread, as a save is: a sheet of long notes takes a while to draw, and
    // Cancel stops it within a moment.
    emit Working(true);
    waitOnClose_ = true;
    auto printed = std::make_shared<std::optional<bool>>();
    runner_.Start(
        {Q(lang.Sheet[quillmar::TSheetText::Title]), Q(lang.Sheet[quillmar::TSheetText::Printing]),
         QString(), Q(lang.Progress[quillmar::TProgress::Cancel])},
        [printer, printed, job = Sheet(std::move(runs))](const quillmar::TRunControl& control) {
            const bool drawn = DrawSheet(job, *printer, control.stop);
            if (!control.stop.stop_requested())
                *printed = drawn;
        },
        [this, printed, failed = Q(lang.Sheet[quillmar::TSheetText::PrintFailed])] {
            waitOnClose_ = false;
            emit Working(false);
            if (printed->has_value() && !printed->value())
                ShowErrorBox(window_, failed);
        });
}

void TSetDocument::OpenChosen() {
    if (runner_.Running())
        return;
    if (const auto path = chooser_.ChooseOpenFile(window_, SetFilter(state_.Lang())))
        Open(*path);
}

void TSetDocument::Open(const QString& path) {
    if (runner_.Running())
        return;
    bool replace = true;
    if (state_.Set.Unsaved()) {
        const TOpenAnswer answer = AskAddOrReplace(window_, state_.Lang());
        if (answer == TOpenAnswer::Cancel)
            return;
        replace = answer == TOpenAnswer::Replace;
    }
    // A set opened in place of the set is saved as it stands; runs added to unsaved ones are
    // not.
    Read({FsPath(path)}, [this, replace, path](quillmar::TSetContents set) {
        if (replace) {
            SetFile(path);
            state_.Set.Load(std::move(set));
        } else
            state_.Set.Merge(std::move(set));
        emit RunsOpened({});
    });
}

void TSetDocument::Read(std::vector<std::filesystem::path> files,
                        std::function<void(quillmar::TSetContents)> opened) {
    const quillmar::TLang& lang = state_.Lang();
    emit Working(true);
    using TRead = std::variant<quillmar::TSetContents, quillmar::TSetRefusal>;
    auto read = std::make_shared<TRead>();
    runner_.Start(
        OpeningTexts(lang),
        [read, files = std::move(files)](const quillmar::TRunControl& control) {
            quillmar::TResultSet all;
            for (const auto& file : files) {
                auto one = quillmar::ReadSetFile(file, control);
                if (auto* refusal = std::get_if<quillmar::TSetRefusal>(&one)) {
                    *read = std::move(*refusal);
                    return;
                }
                all.Merge(std::get<quillmar::TSetFileContents>(std::move(one)).set);
            }
            *read = all.Release();
        },
        [this, read, opened = std::move(opened)] {
            emit Working(false);
            if (auto* refusal = std::get_if<quillmar::TSetRefusal>(read.get())) {
                if (refusal->kind != quillmar::TSetRefusal::Kind::Cancelled)
                    ShowErrorBox(window_, Q(quillmar::SetRefusalText(*refusal, state_.Lang())));
                return;
            }
            opened(std::get<quillmar::TSetContents>(std::move(*read)));
        });
}

void TSetDocument::OfferRecovery(TSetAutosave& autosave, std::function<void()> then) {
    auto orphans = std::make_shared<quillmar::TOrphanAutosaves>(
        quillmar::TOrphanAutosaves::Claim(autosave.Folder()));
    std::vector<quillmar::TOrphanSession> offered = orphans->Sessions();
    std::erase_if(offered, [](const quillmar::TOrphanSession& s) { return s.runs == 0; });
    // Sessions whose set file could not be read at all were set aside as they were claimed:
    // told now, once, since they are never offered again.
    TellSetAside(orphans->SetAside());
    if (offered.empty() || runner_.Running() ||
        AskRestore(window_, state_.Lang(), offered) == TRestoreAnswer::Discard) {
        if (!runner_.Running())
            orphans->Remove();
        then();
        return;
    }
    // Each session is made again on its own: one whose runs do not reproduce is set aside and
    // named, and the others come back. Restored runs are in no file the user keeps.
    emit Working(true);
    waitOnClose_ = true;
    auto restored = std::make_shared<quillmar::TRestored>();
    runner_.Start(
        OpeningTexts(state_.Lang()),
        [orphans, restored](const quillmar::TRunControl& control) {
            *restored = orphans->Restore(control);
        },
        [this, orphans, restored, &autosave, then] {
            waitOnClose_ = false;
            emit Working(false);
            if (restored->cancelled) {
                then();
                return;
            }
            state_.Set.Merge(std::move(restored->set));
            // The sessions' own autosaves go only once this session's holds their runs: after a
            // failed write they are offered again at the next start.
            if (autosave.SaveNow())
                orphans->Remove();
            TellSetAside(restored->setAside);
            emit RunsOpened(restored->session);
            WhenIdle(then);
        });
}

void TSetDocument::TellSetAside(const std::vector<quillmar::TSetAsideSession>& sessions) const {
    const quillmar::TLang& lang = state_.Lang();
    for (const quillmar::TSetAsideSession& session : sessions)
        ShowErrorBox(window_, Q(lang.SetFile[quillmar::TSetFileText::SessionSetAside])
                                  .arg(Q(session.folder.string()),
                                       Q(quillmar::SetRefusalText(session.reason, lang))));
}

void TSetDocument::WhenIdle(std::function<void()> next) {
    if (!runner_.Running()) {
        next();
        return;
    }
    // A connection made while Ended is being told hears only the next job's end.
    connect(
        &runner_, &TRunner::Ended, this, [this, next = std::move(next)] { WhenIdle(next); },
        Qt::SingleShotConnection);
}

bool TSetDocument::MayClose() {
    // Runs a save is writing or a restore bringing back are in no file yet: the close waits
    // for the job, whose wait shows with Cancel, and then goes on as any close.
    if (waitOnClose_) {
        afterJob_ = [window = window_] { window->close(); };
        return false;
    }
    if (!state_.Set.Unsaved())
        return true;
    const TCloseAnswer answer = AskBeforeClosing(window_, state_.Lang());
    if (answer == TCloseAnswer::Save) {
        // The window closes once the set is saved; a failed or cancelled save keeps it. A read
        // or a run going on adds nothing to the set before it ends, so it is stopped first.
        auto save = [this] { Save([window = window_] { window->close(); }); };
        if (runner_.Running()) {
            runner_.Cancel();
            afterJob_ = std::move(save);
        } else
            save();
    }
    if (answer == TCloseAnswer::Discard)
        state_.DiscardedRevision = state_.Set.Revision();
    return answer == TCloseAnswer::Discard;
}

void TSetDocument::ForgetFile() {
    SetFile({});
}

void TSetDocument::SetFile(const QString& path) {
    // Setting the same path again, as when saving over the current file, emits nothing.
    if (path == file_)
        return;
    file_ = path;
    emit FileChanged();
}

bool TSetDocument::IsSetFileDrag(const QMimeData& data) {
    const auto urls = data.urls();
    // One local file such as "a.QUILLMAR" passes; two files or a web address do not.
    return urls.size() == 1 && urls[0].isLocalFile() &&
           urls[0].toLocalFile().endsWith('.' + SetSuffix, Qt::CaseInsensitive);
}

void TSetDocument::Drop(const QMimeData& data) {
    // Takes the first URL unchecked, so call it only with data that IsSetFileDrag accepted.
    Open(data.urls()[0].toLocalFile());
}
