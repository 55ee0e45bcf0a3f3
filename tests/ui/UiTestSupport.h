// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Stand-ins for the user at the program's dialogs, shared by the window tests.

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include "document/FileChooser.h"

// Answers save dialogs from a script and remembers what was asked.
class TScriptedChooser : public FileChooser {
public:
    std::optional<TSaveChoice> ChooseSaveFile(QWidget*, const TSaveRequest& request) override {
        requests.push_back(request);
        return answer;
    }
    std::optional<QString> ChooseOpenFile(QWidget*, const QString&) override { return toOpen; }
    // A PDF printer writing to printTo.
    bool ChoosePrinter(QWidget*, QPrinter& printer) override {
        if (!printTo)
            return false;
        printMargins = printer.pageLayout().margins(QPageLayout::Millimeter);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(*printTo);
        return true;
    }

    std::optional<QString> toOpen;  // nothing: the user cancels
    std::optional<QString> printTo; // nothing: the user cancels
    QMarginsF printMargins;         // the page's margins the print dialog was offered

    std::optional<TSaveChoice> answer; // nothing: the user cancels
    std::vector<TSaveRequest> requests;
};

// Closes every modal message box as soon as it shows, with its OK button, keeping what it
// showed and what onShown saw meanwhile.
class TBoxCloser {
public:
    explicit TBoxCloser(std::function<void()> onShown = {}) : onShown_(std::move(onShown)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start(5);
    }

    QStringList texts;
    QStringList details; // each box's informative text
    QList<QMessageBox::Icon> icons;
    QList<qsizetype> buttonCounts;
    // The button of a question to press, by its text; empty, or a box without it: OK.
    QString press;

private:
    void Poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        texts << box->text();
        details << box->informativeText();
        icons << box->icon();
        buttonCounts << box->buttons().size();
        if (onShown_)
            onShown_();
        for (QAbstractButton* button : box->buttons())
            if (!press.isEmpty() && button->text() == press) {
                button->click();
                return;
            }
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
    }

    std::function<void()> onShown_;
    QTimer timer_;
};

// The fields (edit and combo boxes) and buttons of a window itself, not of the windows it
// owns; a combo box's own edit line is part of the box.
inline QList<QWidget*> FieldsAndButtons(QWidget* window) {
    QList<QWidget*> controls;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        const bool field = qobject_cast<QComboBox*>(control) ||
                           (qobject_cast<QLineEdit*>(control) &&
                            !qobject_cast<QComboBox*>(control->parentWidget()));
        if (control->window() == window && (field || qobject_cast<QPushButton*>(control)))
            controls << control;
    }
    return controls;
}

// A text without its spaces and line breaks: tooltips are wrapped to the width of their font.
inline QString Squeezed(const QString& text) {
    QString squeezed;
    for (const QChar c : text)
        if (!c.isSpace())
            squeezed += c;
    return squeezed;
}

// Whether a tooltip is one of the table's texts, where "%1" stands for any unit.
inline bool TipFromTable(const QString& tip, const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        const QString entry = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        if (Squeezed(tip).startsWith(Squeezed(entry.section(QStringLiteral("%1"), 0, 0))))
            return true;
    }
    return false;
}

// Whether a tooltip ends with the line on how numbers are typed.
inline bool TipOfNumber(const QString& tip, const std::string& numberLine) {
    return Squeezed(tip).endsWith(Squeezed(QString::fromUtf8(numberLine.data())));
}
