// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/BackgroundSave.h"

#include <memory>

#include <QDir>
#include <QMessageBox>
#include <QPointer>

#include "app/QtText.h"
#include "tables/FileErrorText.h"
#include "tasks/Runner.h"
#include "widgets/ErrorBox.h"

namespace {

// Carries the result of a save from the worker to the closing step. SaveInBackground gives the
// runner two functions that share one outcome: the first writes the file and fills it in, the
// second reads it, shows any message and then calls finished.
struct TSaveOutcome {
    std::optional<quillmar::TFileError> error;
    bool stopped = false;
};

} // namespace

void SaveInBackground(TRunner& runner, QWidget* owner, const quillmar::TLang& lang,
                      const QString& path, TFileWrite write,
                      std::function<void(bool written)> finished) {
    const QString shown = QDir::toNativeSeparators(path);
    auto outcome = std::make_shared<TSaveOutcome>();
    runner.Start(
        {Q(lang.Saving[quillmar::TSavingText::Caption]),
         Q(lang.Saving[quillmar::TSavingText::Writing]).arg(shown), QString(),
         Q(lang.Progress[quillmar::TProgress::Cancel])},
        [outcome, write = std::move(write),
         file = FsPath(path)](const quillmar::TRunControl& control) {
            outcome->error = write(file, control.stop);
            // Kept apart from error, because a write may still succeed after a stop was requested;
            // that counts as written and shows no message.
            outcome->stopped = control.stop.stop_requested();
        },
        [outcome, owner = QPointer<QWidget>(owner), path,
         cancelled = Q(lang.Saving[quillmar::TSavingText::Cancelled]).arg(shown), lang,
         finished = std::move(finished)] {
            if (outcome->error && outcome->stopped) {
                QMessageBox box(QMessageBox::Information, QStringLiteral("Quillmar"), cancelled,
                                QMessageBox::Ok, owner);
                box.exec();
            } else if (outcome->error) {
                ShowWriteError(owner, path, Q(quillmar::FileErrorText(*outcome->error, lang)));
            }
            // Called after a message box has closed, since exec() waits for it.
            if (finished)
                finished(!outcome->error);
        });
}
