// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/SetQuestions.h"

#include <chrono>

#include <QDateTime>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

#include "app/QtText.h"

namespace {

using quillmar::TSetFileText;

// A question with three buttons, the last one Cancel (also Escape); returns the one pressed.
int Ask(QWidget* parent, const std::string& text, const std::string& first,
        const std::string& second, const std::string& cancel) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Quillmar"), Q(text),
                    QMessageBox::NoButton, parent);
    auto* a = box.addButton(Q(first), QMessageBox::AcceptRole);
    auto* b = box.addButton(Q(second), QMessageBox::DestructiveRole);
    auto* c = box.addButton(Q(cancel), QMessageBox::RejectRole);
    // Enter presses the first button, so callers put the answer that keeps the runs there.
    box.setDefaultButton(a);
    // Closing the box by its title bar then counts as this button too, and gives 2.
    box.setEscapeButton(c);
    box.exec();
    // The number is the button's place, which the callers cast straight to their enum; whatever is
    // not the first or second button counts as Cancel.
    return box.clickedButton() == a ? 0 : box.clickedButton() == b ? 1 : 2;
}

} // namespace

TCloseAnswer AskBeforeClosing(QWidget* parent, const quillmar::TLang& lang) {
    const auto& S = lang.SetFile;
    // The cast holds only while the enum's order matches the buttons: 0 is Save, 1 Discard, 2
    // Cancel.
    return static_cast<TCloseAnswer>(
        Ask(parent, S[TSetFileText::CloseQuestion], S[TSetFileText::SaveButton],
            S[TSetFileText::DiscardButton], S[TSetFileText::CancelButton]));
}

TOpenAnswer AskAddOrReplace(QWidget* parent, const quillmar::TLang& lang) {
    const auto& S = lang.SetFile;
    // Same rule of order here: 0 is Add, 1 Replace, 2 Cancel. Enter therefore adds, and replacing
    // takes a deliberate press.
    return static_cast<TOpenAnswer>(Ask(parent, S[TSetFileText::OpenQuestion],
                                        S[TSetFileText::AddButton], S[TSetFileText::ReplaceButton],
                                        S[TSetFileText::CancelButton]));
}

// OfferRecovery leaves out sessions without runs and does not ask when none remain, so the total
// shown is above zero.
TRestoreAnswer AskRestore(QWidget* parent, const quillmar::TLang& lang,
                          const std::vector<quillmar::TOrphanSession>& sessions) {
    const auto& S = lang.SetFile;
    qulonglong runs = 0;
    QStringList lines;
    for (const quillmar::TOrphanSession& session : sessions) {
        runs += session.runs;
        // The file clock may count from another epoch than the system clock, whose seconds Qt
        // expects; without the conversion the date could be far off.
        const auto written = std::chrono::file_clock::to_sys(session.written);
        const QDateTime when = QDateTime::fromSecsSinceEpoch(
            std::chrono::duration_cast<std::chrono::seconds>(written.time_since_epoch()).count());
        // The date is written in the way of the interface's language, not the system's. The first
        // arg fills the lowest-numbered place in the text, the second the next, so their order
        // matters.
        lines << Q(S[TSetFileText::SessionLine])
                     .arg(QLocale(Q(lang.Code)).toString(when, QLocale::ShortFormat))
                     .arg(static_cast<qulonglong>(session.runs));
    }
    // The question gives the sum and the lines below it the parts: sessions of 3 and 5 runs ask
    // about 8, over two lines.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Quillmar"),
                    Q(S[TSetFileText::RecoveryQuestion]).arg(runs), QMessageBox::NoButton, parent);
    box.setInformativeText(lines.join(QLatin1Char('\n')));
    auto* restore = box.addButton(Q(S[TSetFileText::RestoreButton]), QMessageBox::AcceptRole);
    auto* discard =
        box.addButton(Q(S[TSetFileText::DiscardRecoveryButton]), QMessageBox::DestructiveRole);
    box.setDefaultButton(restore);
    // Escape keeps the runs for the next start rather than losing them.
    box.exec();
    return box.clickedButton() == discard ? TRestoreAnswer::Discard : TRestoreAnswer::Restore;
}
