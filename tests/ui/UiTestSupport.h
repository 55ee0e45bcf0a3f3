#pragma once

// Stand-ins for the user at the program's dialogs, shared by the window tests.

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include "FileChooser.h"

// Answers save dialogs from a script and remembers what was asked.
class TScriptedChooser : public FileChooser {
public:
    std::optional<TSaveChoice> ChooseSaveFile(QWidget*, const TSaveRequest& request) override {
        requests.push_back(request);
        return answer;
    }
    std::optional<QString> ChooseOpenFile(QWidget*, const QString&) override { return toOpen; }

    std::optional<QString> toOpen; // nothing: the user cancels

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
    QList<QMessageBox::Icon> icons;
    QList<qsizetype> buttonCounts;
    // The button of a question to press, by its text; empty: OK.
    QString press;

private:
    void Poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        texts << box->text();
        icons << box->icon();
        buttonCounts << box->buttons().size();
        if (onShown_)
            onShown_();
        if (press.isEmpty()) {
            box->button(QMessageBox::Ok)->click();
            return;
        }
        for (QAbstractButton* button : box->buttons())
            if (button->text() == press) {
                button->click();
                return;
            }
    }

    std::function<void()> onShown_;
    QTimer timer_;
};
