// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's tests drive the real window by its controls' names, as a user would: the
// window made anew for each test, and the helpers they share.
#pragma once

#include <sys/stat.h>

#include <functional>
#include <memory>

#include <fstream>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>

#include "Fixtures.h"
#include "UiTestSupport.h"
#include "app/AppLook.h"
#include "app/AppState.h"
#include "app/QtText.h"
#include "app/WindowSizes.h"
#include "document/FileChooser.h"
#include "graph/UGraph.h"
#include "main/Brendix.h"
#include "main/LogView.h"
#include "results/CsvTable.h"
#include "scheme/UShema.h"
#include "tables/Ulangs.h"
#include "tasks/Runner.h"
#include "widgets/SideTextDelegate.h"

inline const std::vector<quillmar::TLang> Langs = quillmar::FillLangs();

// Keeps the text a button showed each time it was painted.
class TPaintedTexts : public QObject {
public:
    explicit TPaintedTexts(QPushButton* button) : button_(button) {
        button->installEventFilter(this);
    }
    QStringList texts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == button_ && event->type() == QEvent::Paint)
            texts << button_->text();
        return false;
    }

private:
    QPushButton* button_;
};

inline QString TextOf(const QObject* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* button = qobject_cast<const QPushButton*>(control))
        return button->text();
    if (const auto* box = qobject_cast<const QGroupBox*>(control))
        return box->title();
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    return QStringLiteral("<no text>");
}

// Sends text as key presses that carry it, which also works for Cyrillic and Greek.
inline void TypeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

inline QStringList Lines(const QString& text) {
    return text.split(QLatin1Char('\n'));
}

inline QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

enum class MaterialAction { TypeAndReturn, TypeAndLeave, PressDown };

Q_DECLARE_METATYPE(MaterialAction)

class TMainWindowFixture : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<TAppState> state;
    TScriptedChooser chooser;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<QTemporaryDir> dir;
    QTemporaryDir config; // Qt's and the program's settings, never the user's

    template <typename T = QWidget> T* Find(const char* name) const {
        auto* widget = form->findChild<T*>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    QPushButton* Button(const char* name) const { return Find<QPushButton>(name); }
    QLineEdit* Edit(const char* name) const { return Find<QLineEdit>(name); }
    QComboBox* Combo(const char* name) const { return Find<QComboBox>(name); }
    QTableWidget* Grid() const { return Find<QTableWidget>("ValueListEditor1"); }
    TLogView* Memo() const { return Find<TLogView>("Memo1"); }
    TRunner* Runner() const { return form->findChild<TRunner*>(QStringLiteral("Runner")); }
    QTabBar* Tabs() const { return Find<QTabBar>("TabControl1"); }

    // 100 mm by 200 mm, a 5 mm nozzle, 100 rpm and 0.5 mm of coating: every distance of the
    // start-up ranges has an accepted angle.
    void FillWorkpiece() {
        Edit("Edit1")->setText(QStringLiteral("100"));
        Edit("Edit2")->setText(QStringLiteral("200"));
        Edit("Edit3")->setText(QStringLiteral("5"));
        Edit("Edit5")->setText(QStringLiteral("100"));
        Edit("Edit6")->setText(QStringLiteral("0.5"));
    }

    // The run goes on a worker thread; the window hands its result over when it is done.
    void WaitForRun() {
        QVERIFY(QTest::qWaitFor([this] { return !Runner()->Running(); }, 30000));
    }

    // Presses Solve and waits for the run; returns the texts of the message boxes it showed.
    QStringList Solve() {
        TBoxCloser closer;
        QTest::mouseClick(Button("Button1"), Qt::LeftButton);
        WaitForRun();
        return closer.texts;
    }

    // Every distance from 10^9 down is accepted: a run that would take hours.
    void StartLongRun() {
        FillWorkpiece();
        Edit("Edit6")->setText(QStringLiteral("149.85"));
        Edit("Edit7")->setText(QStringLiteral("0"));
        Edit("Edit8")->setText(QStringLiteral("1e9"));
        QTest::mouseClick(Button("Button1"), Qt::LeftButton);
        QVERIFY(Runner()->Running());
    }

    // Presses Save and waits for the file, written on the worker thread.
    void Save() {
        QTest::mouseClick(Button("Button5"), Qt::LeftButton);
        WaitForRun();
    }

    void SucceedRun() {
        FillWorkpiece();
        QVERIFY(Solve().isEmpty());
    }

    void ClickTab(int index) {
        QTest::mouseClick(Tabs(), Qt::LeftButton, {}, Tabs()->tabRect(index).center());
    }

    // Picks a list entry with the arrow keys, as a user who does not type.
    void PickWithKeys(QComboBox* box, int index) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
        const int steps = index - box->currentIndex();
        for (int i = 0; i < std::abs(steps); ++i)
            QTest::keyClick(box, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    }

    void ReplaceTyped(QComboBox* box, const QString& text) {
        box->setFocus();
        box->lineEdit()->selectAll();
        TypeText(box, text);
    }

    // Every caption stays clear of the control beside it, so none is cut off.
    void CheckCaptionsClear() const {
        for (const char* name : {"Label1", "Label3", "Label5", "Label7", "Label9", "Label11"})
            QVERIFY2(Find<QLabel>(name)->geometry().right() < 124, name);
        for (const char* name : {"Label2", "Label4", "Label6", "Label10", "Label12"})
            QVERIFY2(Find<QLabel>(name)->geometry().right() < 252, name);
        for (const char* name : {"Label15", "Label19"}) {
            QVERIFY2(Find<QLabel>(name)->geometry().right() < 35, name);
            QVERIFY2(Find<QLabel>(name)->x() >= 2, name);
        }
        for (const char* name : {"Label16", "Label20"}) {
            QVERIFY2(Find<QLabel>(name)->geometry().right() < 119, name);
            QVERIFY2(Find<QLabel>(name)->x() > 93, name);
        }
        QVERIFY(Find<QLabel>("Label14")->geometry().right() < 203);
        QVERIFY(Find<QLabel>("Label21")->geometry().right() < 312);
        QVERIFY(Find<QLabel>("Label21")->x() > 229);
        QVERIFY(Tabs()->tabRect(1).right() < 252);
        for (const char* name :
             {"Button1", "Button2", "Button3", "Button4", "Button5", "Button6"}) {
            const QPushButton* button = Button(name);
            QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) + 8 <= button->width(),
                     name);
        }
    }

    QString Path(const QString& name) const { return dir->filePath(name); }

private slots:
    void initTestCase() {
        QVERIFY(qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path())));
        InstallAppLook(*qApp);
    }

    void init() {
        state = std::make_unique<TAppState>();
        chooser = TScriptedChooser{};
        dir = std::make_unique<QTemporaryDir>();
        form = std::make_unique<TForm1>(*state, chooser);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void cleanup() { form.reset(); }
};
