// Drives the real main window by its controls' names, as a user would.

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

namespace {

const std::vector<quillmar::TLang> Langs = quillmar::FillLangs();

// Keeps the text a button showed each time it was painted.
class TPaintedTexts : public QObject {
public:
    // Qt drops the filter when this object is destroyed, so a test can keep it as a local that
    // goes before the button does.
    explicit TPaintedTexts(QPushButton* button) : button_(button) {
        button->installEventFilter(this);
    }
    QStringList texts;

protected:
    // A filter sees the event before the button does, so the text read here is the one the button
    // is about to draw.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == button_ && event->type() == QEvent::Paint)
            texts << button_->text();
        // False passes the event on; true would keep the button from painting at all.
        return false;
    }

private:
    QPushButton* button_;
};

// Tries the control types one after the other. A control of another type gives a marker and not an
// empty text, because some rows of startUpTexts expect an empty text and would pass by mistake.
QString TextOf(const QObject* control) {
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
void TypeText(QWidget* widget, const QString& text) {
    // Goes by UTF-16 units, which is enough for Cyrillic and Greek; a character made of two units
    // would arrive as two key presses.
    for (const QChar c : text) {
        // The key code is 0, so a widget can act on the text only and no shortcut or editing key
        // is taken for it.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Empty text gives a list with one empty line, not an empty list, and a final line feed gives an
// empty last line.
QStringList Lines(const QString& text) {
    return text.split(QLatin1Char('\n'));
}

// Opened without text mode, so carriage returns and the byte-order mark stay in the result. The
// marker tells a file that cannot be opened from an empty one.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The ways the material box is worked in materialBox: text typed and then Return, text typed and
// then the focus moved away, or an entry reached with the arrow keys.
enum class MaterialAction { TypeAndReturn, TypeAndLeave, PressDown };

} // namespace

// Lets the enum be a test data column and a QFETCH type. The macro specialises a Qt template, so
// it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(MaterialAction)

class BrendixTest : public QObject {
    Q_OBJECT

private:
    // Shared with the window: tests read the set from it and also set its flags directly. It is
    // declared before the form, so it is still there when the form is destroyed.
    TAppState state;
    // Stands in for the file dialogs. A test sets answer or toOpen before it presses a button, and
    // reads requests afterwards to see what the window asked for; an empty answer is a cancelled
    // dialog.
    TScriptedChooser chooser;
    std::unique_ptr<TForm1> form;
    // A new folder for each test, so the checks that list its files see only what that test wrote.
    std::unique_ptr<QTemporaryDir> dir;
    QTemporaryDir config; // Qt's and the program's settings, never the user's

    // Looks through all levels below the window, so controls inside the group boxes are found too.
    // A missing name, or one of another type, ends the whole test program, so callers use the
    // result without a null check.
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
    // Calls findChild directly, so a missing runner gives null here and does not end the program
    // as Find would.
    TRunner* Runner() const { return form->findChild<TRunner*>(QStringLiteral("Runner")); }
    QTabBar* Tabs() const { return Find<QTabBar>("TabControl1"); }

    // 100 mm by 200 mm, a 5 mm nozzle, 100 rpm and 0.5 mm of coating: every distance of the
    // start-up ranges has an accepted angle.
    void FillWorkpiece() {
        // The range fields are left alone, so they keep 75 to 150 and 0 to 90 unless the test has
        // changed them. Setting the text from code is enough to make a disabled Solve available
        // again when it changes a field.
        Edit("Edit1")->setText(QStringLiteral("100"));
        Edit("Edit2")->setText(QStringLiteral("200"));
        Edit("Edit3")->setText(QStringLiteral("5"));
        Edit("Edit5")->setText(QStringLiteral("100"));
        Edit("Edit6")->setText(QStringLiteral("0.5"));
    }

    // The run goes on a worker thread; the window hands its result over when it is done.
    void WaitForRun() {
        // qWaitFor keeps the event loop going, which the hand-over needs; a plain sleep would
        // never see the run end. A failure here marks the test failed but returns only from this
        // helper, so the caller goes on.
        QVERIFY(QTest::qWaitFor([this] { return !Runner()->Running(); }, 30000));
    }

    // Presses Solve and waits for the run; returns the texts of the message boxes it showed.
    QStringList Solve() {
        // The closer has to exist before the click, or a message box would wait for a user. If
        // Solve is disabled the click does nothing and the list is empty, just as after a good
        // run, so change a field before solving a second time.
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
        // Clicks the button itself and does not call Solve(), which would wait for the end of the
        // run. The caller has to cancel the run or close the window.
        QTest::mouseClick(Button("Button1"), Qt::LeftButton);
        QVERIFY(Runner()->Running());
    }

    // Presses Save and waits for the file, written on the worker thread.
    void Save() {
        // Needs chooser.answer set beforehand. With a cancelled dialog no run starts and the wait
        // ends at once. No box closer is made here, so a test that expects a message makes its own
        // first.
        QTest::mouseClick(Button("Button5"), Qt::LeftButton);
        WaitForRun();
    }

    // The usual starting point of the tests below: six rows in the grid, a full log, Solve
    // disabled, Add and Save enabled, and nothing yet in the set.
    void SucceedRun() {
        FillWorkpiece();
        QVERIFY(Solve().isEmpty());
    }

    // The tabs are drawn inside one widget, so the click has to be aimed at the middle of the
    // tab's own rectangle.
    void ClickTab(int index) {
        QTest::mouseClick(Tabs(), Qt::LeftButton, {}, Tabs()->tabRect(index).center());
    }

    // Picks a list entry with the arrow keys, as a user who does not type.
    void PickWithKeys(QComboBox* box, int index) {
        box->setFocus();
        // The steps are counted after this key, from wherever the box then stands, so the arrows
        // reach the index whether or not the key moved the entry. If the box is already there, no
        // arrow is sent.
        QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
        const int steps = index - box->currentIndex();
        for (int i = 0; i < std::abs(steps); ++i)
            QTest::keyClick(box, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    }

    // With everything selected, the first typed character replaces the old text. An empty text
    // would type nothing and leave the old one in place.
    void ReplaceTyped(QComboBox* box, const QString& text) {
        box->setFocus();
        box->lineEdit()->selectAll();
        TypeText(box, text);
    }

    // Every caption stays clear of the control beside it, so none is cut off.
    void CheckCaptionsClear() const {
        // The limits are the places of the neighbours in startUpPlaces: the edits start at x = 124
        // and the group boxes at 252. QRect::right() is the last column inside the rectangle, so
        // "less than 124" means no overlap.
        for (const char* name : {"Label1", "Label3", "Label5", "Label7", "Label9", "Label11"})
            QVERIFY2(Find<QLabel>(name)->geometry().right() < 124, name);
        for (const char* name : {"Label2", "Label4", "Label6", "Label10", "Label12"})
            QVERIFY2(Find<QLabel>(name)->geometry().right() < 252, name);
        // These four labels are measured inside their group box. The first edit covers 35 to 92
        // and the second starts at 119, so the second label has to fit between 93 and 119.
        for (const char* name : {"Label15", "Label19"}) {
            QVERIFY2(Find<QLabel>(name)->geometry().right() < 35, name);
            QVERIFY2(Find<QLabel>(name)->x() >= 2, name);
        }
        for (const char* name : {"Label16", "Label20"}) {
            QVERIFY2(Find<QLabel>(name)->geometry().right() < 119, name);
            QVERIFY2(Find<QLabel>(name)->x() > 93, name);
        }
        // 203 is the width of the group box, so the unit after the second edit must not run out of
        // it.
        QVERIFY(Find<QLabel>("Label14")->geometry().right() < 203);
        // The caption stands on the button bar between Button6, which ends at 154 + 75 = 229, and
        // Button2, which starts at 312.
        QVERIFY(Find<QLabel>("Label21")->geometry().right() < 312);
        QVERIFY(Find<QLabel>("Label21")->x() > 229);
        // The language box starts at x = 252 on the same strip, so the second tab has to end
        // before it in both languages.
        QVERIFY(Tabs()->tabRect(1).right() < 252);
        for (const char* name :
             {"Button1", "Button2", "Button3", "Button4", "Button5", "Button6"}) {
            // A button keeps its size when its text changes, so the text is measured with the
            // button's own font, with eight pixels left over for the frame.
            const QPushButton* button = Button(name);
            QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) + 8 <= button->width(),
                     name);
        }
    }

    // Only builds a name in this test's folder; it creates nothing.
    QString Path(const QString& name) const { return dir->filePath(name); }

private slots:
    void initTestCase() {
        // Has to come before any settings are opened, since the variable decides where Qt looks
        // for them on Linux. If this fails, Qt Test runs none of the tests.
        QVERIFY(qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path())));
        InstallAppLook(*qApp);
    }

    void init() {
        // No form exists at this point, as cleanup has destroyed the last one, so the state it
        // used can be replaced. The new form is built afterwards, on fresh state and a fresh
        // chooser.
        state = TAppState{};
        chooser = TScriptedChooser{};
        dir = std::make_unique<QTemporaryDir>();
        form = std::make_unique<TForm1>(state, chooser);
        form->show();
        // Tests that grab pictures or send clicks need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    // Runs after a failed test too, so a form never outlives the state and the chooser it was
    // given.
    void cleanup() { form.reset(); }

    void startUpTexts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // The texts are written out and not taken from Langs, because the range labels start with
        // capitals, "От" and "До", while the table has them in lower case, as languageSwitch
        // shows.
        const QList<std::pair<const char*, const char*>> texts = {
            {"Label1", "Диаметр детали D"},
            {"Label2", "мм"},
            {"Label3", "Длина детали L"},
            {"Label4", "мм"},
            {"Label5", "Диаметр сопла d"},
            {"Label6", "мм"},
            {"Label7", "Материал проволоки"},
            {"Label9", "Скорость n"},
            {"Label10", "об/мин"},
            {"Label11", "Толщина покрытия Δ"},
            {"Label12", "мм"},
            {"GroupBox1", "Расстояние до детали h"},
            {"Label15", "От"},
            {"Label16", "До"},
            {"Label14", "мм"},
            {"Label13", ""},
            {"GroupBox2", "Угол α"},
            {"Label19", "От"},
            {"Label20", "До"},
            {"Label18", "°"},
            {"Label17", ""},
            {"Button1", "Расчет"},
            {"Button3", "График"},
            {"Button5", "Сохранить"},
            {"Button6", "Схема"},
            {"Label21", "Набор"},
            {"Button2", "Добавить"},
            {"Button4", "Сброс"},
            {"Edit1", ""},
            {"Edit2", ""},
            {"Edit3", ""},
            {"Edit5", ""},
            {"Edit6", ""},
            {"Edit7", "75"},
            {"Edit8", "150"},
            {"Edit9", "0"},
            {"Edit10", "90"},
            {"ComboBox1", "ПП-Нп-14ст"},
            {"ComboBox2", "Русский"},
        };
        for (const auto& [name, text] : texts)
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(text);
    }

    void startUpTexts() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        // Uses findChild and not Find, so a missing control fails its own row and the other rows
        // still run.
        const auto* control = form->findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(TextOf(control), text);
    }

    void startUpPlaces_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        // Places are relative to the parent, which is why Edit7 and Edit9 are equal: each stands
        // in its own group box. The window adds up from top to bottom: the tab control ends at 181
        // + 151 = 332, where the bar starts, and 332 + 27 gives the height of 359.
        const QList<std::pair<const char*, QRect>> places = {
            {"Edit1", {124, 16, 85, 21}},        {"Edit2", {124, 43, 85, 21}},
            {"Edit3", {124, 70, 85, 21}},        {"ComboBox1", {124, 97, 85, 21}},
            {"Edit5", {124, 124, 85, 21}},       {"Edit6", {124, 151, 85, 21}},
            {"GroupBox1", {252, 16, 203, 51}},   {"Edit7", {35, 20, 58, 21}},
            {"Edit8", {119, 18, 58, 21}},        {"GroupBox2", {252, 73, 203, 51}},
            {"Edit9", {35, 20, 58, 21}},         {"Edit10", {119, 18, 58, 21}},
            {"Button1", {252, 130, 203, 46}},    {"ComboBox2", {252, 178, 204, 21}},
            {"TabControl1", {0, 181, 464, 151}}, {"ValueListEditor1", {4, 24, 456, 123}},
            {"Memo1", {4, 24, 456, 123}},        {"Panel1", {0, 332, 464, 27}},
            {"Button3", {4, 1, 75, 25}},         {"Button5", {79, 1, 75, 25}},
            {"Button6", {154, 1, 75, 25}},       {"Button2", {312, 1, 75, 25}},
            {"Button4", {387, 1, 75, 25}},
        };
        for (const auto& [name, rect] : places)
            QTest::newRow(name) << QString::fromLatin1(name) << rect;
    }

    void startUpPlaces() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        const auto* control = form->findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), geometry);
    }

    void startUpWindow() {
        QCOMPARE(form->windowTitle(), QStringLiteral("Quillmar"));
        QCOMPARE(form->size(), QSize(464, 359));
        QCOMPARE(form->minimumSize(), QSize(464, 359));
        // Labels stand where the form puts them, each clear of the control to its right.
        QCOMPARE(Find<QLabel>("Label1")->pos(), QPoint(8, 19));
        // Relative to the group box, not to the window.
        QCOMPARE(Find<QLabel>("Label15")->pos(), QPoint(15, 25));
        QCOMPARE(Find<QLabel>("Label21")->pos(), QPoint(278, 7));
        CheckCaptionsClear();
        for (const char* name : {"Edit1", "Edit6", "Edit7", "Edit10"})
            QVERIFY2(Edit(name)->alignment() & Qt::AlignRight, name);

        QVERIFY(Button("Button1")->isEnabled());
        // There is no run to add, and the set is empty, so there is nothing to draw, reset or save
        // either.
        for (const char* name : {"Button2", "Button3", "Button4", "Button5"})
            QVERIFY2(!Button(name)->isEnabled(), name);
        QVERIFY(Button("Button6")->isEnabled());
        QCOMPARE(Tabs()->currentIndex(), 0);
        QCOMPARE(Tabs()->tabText(0), QStringLiteral("Оптимальные режимы"));
        QCOMPARE(Tabs()->tabText(1), QStringLiteral("Ход решения"));
        QVERIFY(!Grid()->isVisible());
        QVERIFY(!Memo()->isVisible());
        QVERIFY(Memo()->PlainText().isEmpty());
        QVERIFY(state.Takes.empty());
        QCOMPARE(state.LangIndex, 0);

        QStringList materials;
        for (int i = 0; i < Combo("ComboBox1")->count(); ++i)
            materials << Combo("ComboBox1")->itemText(i);
        QCOMPARE(materials.size(), 8);
        // Two entries share one name, so the name alone cannot tell which velocity is meant;
        // several tests below depend on rows 3 and 4.
        QCOMPARE(materials[3], materials[4]);
        QCOMPARE(Combo("ComboBox2")->count(), 2);
        QCOMPARE(Combo("ComboBox2")->itemText(1), QStringLiteral("English"));
        QVERIFY(Combo("ComboBox1")->isEditable());
        // A completer could turn typed text into a listed name, and NoInsert keeps Return from
        // adding the typed text to the list. Either would blur the line between typed and chosen.
        QVERIFY(!Combo("ComboBox1")->completer());
        QCOMPARE(Combo("ComboBox1")->insertPolicy(), QComboBox::NoInsert);
    }

    // Made larger, the tab control and its pages take the room, the language box keeps to the
    // strip's right end, the button bar to the bottom and the set's buttons to its right end;
    // the input area stays. Never smaller than at start, and back at that size all is as it was.
    void resizedWindow() {
        // The pattern takes names of letters followed by digits, which are the form's own
        // controls, and leaves out the inner parts Qt makes. The places are noted before the first
        // resize.
        QMap<QString, QRect> start;
        for (const QWidget* control :
             form->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^[A-Za-z]+[0-9]+$"))))
            start[control->objectName()] = control->geometry();
        // Moves the starting rectangle and then lets its right and bottom edges grow. From 464 by
        // 359 to 700 by 500 the window gains 236 in width and 141 in height, the numbers used
        // below.
        const auto movedBy = [&](const char* name, int dx, int dy, int dw, int dh) {
            const QRect was = start.value(QString::fromLatin1(name));
            return was.translated(dx, dy).adjusted(0, 0, dw, dh);
        };
        form->resize(700, 500);
        // The layout may follow the resize through the event loop, so the first check retries;
        // once it holds, the rest can be compared directly.
        QTRY_COMPARE(Tabs()->geometry(), movedBy("TabControl1", 0, 0, 236, 141));
        QCOMPARE(Grid()->geometry(), movedBy("ValueListEditor1", 0, 0, 236, 141));
        QCOMPARE(Memo()->geometry(), movedBy("Memo1", 0, 0, 236, 141));
        QCOMPARE(Find("ComboBox2")->geometry(), movedBy("ComboBox2", 236, 0, 0, 0));
        QCOMPARE(Find("Panel1")->geometry(), movedBy("Panel1", 0, 141, 236, 0));
        for (const char* name : {"Button2", "Button4", "Label21"})
            QCOMPARE(Find(name)->geometry(), movedBy(name, 236, 0, 0, 0));
        for (const char* name : {"Edit1", "ComboBox1", "Edit6", "Label11", "GroupBox1", "Edit8",
                                 "GroupBox2", "Button1", "Button3", "Button5", "Button6"})
            QCOMPARE(Find(name)->geometry(), start.value(QString::fromLatin1(name)));

        // Below the minimum on both axes, so the window stops at 464 by 359 and every noted place
        // has to come back exactly.
        form->resize(300, 200);
        QTRY_COMPARE(form->size(), QSize(464, 359));
        for (auto place = start.cbegin(); place != start.cend(); ++place)
            QCOMPARE(Find(qPrintable(place.key()))->geometry(), place.value());
    }

    // A size kept is restored, within the window's minimum and its screen; nothing kept
    // leaves the start-up size.
    void sizeKeptBetweenSessions() {
        // A file of its own, so what is kept here cannot mix with settings from elsewhere. It has
        // no size yet, which is the case the first restore covers.
        QSettings settings(config.filePath(QStringLiteral("sizes.ini")), QSettings::IniFormat);
        RestoreSize(form.get(), settings);
        QCOMPARE(form->size(), QSize(464, 359));
        form->resize(640, 480);
        QTRY_COMPARE(form->size(), QSize(640, 480));
        KeepSize(form.get(), settings);
        // Goes back to the starting size, so that the restore below really has something to
        // change.
        form->resize(464, 359);
        QTRY_COMPARE(form->size(), QSize(464, 359));
        RestoreSize(form.get(), settings);
        QTRY_COMPARE(form->size(), QSize(640, 480));

        // Writes the key that RestoreSize reads, with a size under the minimum: the window must
        // come out at 464 by 359.
        settings.setValue(QStringLiteral("Form1/size"), QSize(100, 100));
        RestoreSize(form.get(), settings);
        QTRY_COMPARE(form->size(), QSize(464, 359));
        settings.setValue(QStringLiteral("Form1/size"), QSize(100000, 100000));
        RestoreSize(form.get(), settings);
        // 100000 by 100000 is cut to what the screen has free, without its panels.
        QTRY_COMPARE(form->size(), form->screen()->availableGeometry().size());
    }

    // A group box's caption sits on its frame's top line, which passes through the caption's
    // letters, well above the edits inside.
    void groupBoxCaptionsOnTheFrameLine() {
        // The check works on the drawn picture, since Qt has no call that tells where the style
        // puts the frame line.
        for (const char* name : {"GroupBox1", "GroupBox2"}) {
            auto* box = Find<QGroupBox>(name);
            const QImage image = box->grab().toImage();
            const QColor background = box->palette().color(QPalette::Window);
            // The top line: the first row drawn all across the box's right quarter, where the
            // caption does not reach.
            int line = -1;
            // Scans down and stops at the first full row. For a width of 203 it looks at x from
            // 152 to 198, leaving out the last four columns, where the frame turns. With no such
            // row, line stays at -1 and the check below fails.
            for (int y = 0; y < image.height() && line < 0; ++y) {
                bool drawn = true;
                for (int x = image.width() * 3 / 4; x < image.width() - 4; ++x)
                    drawn = drawn && image.pixelColor(x, y) != background;
                if (drawn)
                    line = y;
            }
            // The caption's letters: dark pixels above the controls inside.
            int controls = image.height();
            // The topmost control inside the box sets the lower limit, so the letters of the
            // labels and edits are not counted as the caption's.
            for (const QWidget* control : box->findChildren<QWidget*>())
                controls = std::min(controls, control->y());
            // Starting values that cannot pass: if no dark pixel is found, top stays below
            // bottom's place and the comparison fails.
            int top = image.height(), bottom = -1;
            for (int y = 0; y < controls; ++y)
                for (int x = 0; x < image.width() / 2; ++x)
                    if (image.pixelColor(x, y).lightness() < 100) {
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
            QVERIFY2(top < line && line < bottom,
                     qPrintable(QString("%1: line %2, letters %3 to %4")
                                    .arg(name)
                                    .arg(line)
                                    .arg(top)
                                    .arg(bottom)));
            // At least ten pixels between the line and each edit, so the lower half of the caption
            // has room.
            for (const QLineEdit* edit : box->findChildren<QLineEdit*>())
                QVERIFY2(edit->y() >= line + 10, name);
        }
    }

    void tabOrder() {
        // The window's own controls; Qt's inner parts of them keep their own order.
        const QRegularExpression ownControl(QStringLiteral("^[A-Za-z]+[0-9]+$"));
        // The focus chain is a ring, so the walk starts at Edit1 and ends when it comes back to
        // it. It asks for the focus policy and not for visibility, which is why Memo1 is listed
        // although it is hidden at the start.
        QStringList order;
        QWidget* w = Edit("Edit1");
        do {
            if (w->focusPolicy() & Qt::TabFocus && ownControl.match(w->objectName()).hasMatch())
                order << w->objectName();
            w = w->nextInFocusChain();
        } while (w != Edit("Edit1"));
        // This is not the order on screen: ComboBox1 stands between Edit3 and Edit5 but comes
        // almost last here.
        const QStringList expected = {
            "Edit1",   "Edit2",   "Edit3",   "Edit5",       "Edit6",     "Edit7",    "Edit8",
            "Edit9",   "Edit10",  "Button1", "TabControl1", "Memo1",     "Button2",  "Button3",
            "Button4", "Button5", "Button6", "Button7",     "ComboBox1", "ComboBox2"};
        QCOMPARE(order, expected);
        QVERIFY(!(Grid()->focusPolicy() & Qt::TabFocus));
    }

    void solveWithEmptyFields() {
        QString captionWhileShown;
        // The callback runs while the box is up. The caption it notes must still be the
        // in-progress one, so the button's text is put back only after the user has answered.
        TBoxCloser closer([&] { captionWhileShown = Button("Button1")->text(); });
        QTest::mouseClick(Button("Button1"), Qt::LeftButton);
        WaitForRun();

        // Entry 0 of Errors is the message for a field that is not a number; entry 1, used in
        // arithmeticFault, is the one for a fault in the formulas.
        QCOMPARE(closer.texts, QStringList{Q(Langs[0].Errors[0])});
        QCOMPARE(closer.icons.value(0), QMessageBox::Critical);
        QCOMPARE(closer.buttonCounts.value(0), 1);
        QCOMPARE(captionWhileShown, QStringLiteral("Идет расчет"));
        QCOMPARE(Button("Button1")->text(), QStringLiteral("Расчет"));
        QVERIFY(Button("Button1")->isEnabled());
        QVERIFY(!Button("Button2")->isEnabled());
        QVERIFY(!Button("Button5")->isEnabled());
        // The fields are converted before anything is written, so a conversion failure leaves the
        // log empty, unlike a fault in the formulas.
        QVERIFY(Memo()->PlainText().isEmpty());
        // The emptied grid was shown for the run on the first tab.
        QVERIFY(Grid()->isVisible());
        QCOMPARE(Grid()->rowCount(), 0);
    }

    // A fault in the formulas: the other message, and the log keeps what was written before.
    void arithmeticFault() {
        // The good run first is what makes the buttons telling: Add must go from enabled to
        // disabled, while Save stays as that run left it.
        SucceedRun();
        Edit("Edit1")->setText(QStringLiteral("0"));
        QCOMPARE(Solve(), QStringList{Q(Langs[0].Errors[1])});
        QCOMPARE(Button("Button1")->text(), QStringLiteral("Расчет"));
        QVERIFY(Button("Button1")->isEnabled());
        const QStringList log = Lines(Memo()->PlainText());
        QCOMPARE(log.size(), 19);
        QCOMPARE(log.value(6), QStringLiteral("Диаметр детали D = 0 мм"));
        QCOMPARE(Grid()->rowCount(), 0);
        QVERIFY(!Button("Button2")->isEnabled());
        QVERIFY(Button("Button5")->isEnabled());
    }

    void successfulRun() {
        FillWorkpiece();
        // Has to be installed before the click, or the paint with the in-progress caption would be
        // missed.
        TPaintedTexts painted(Button("Button1"));
        QVERIFY(Solve().isEmpty());

        // The in-progress caption reached the screen although the run held the event loop.
        QVERIFY(painted.texts.contains(QStringLiteral("Идет расчет")));
        QCOMPARE(Button("Button1")->text(), QStringLiteral("Расчет"));
        // Solving the same inputs again would give the same result, so Solve waits for a change in
        // a field.
        QVERIFY(!Button("Button1")->isEnabled());
        QVERIFY(Button("Button2")->isEnabled());
        QVERIFY(Button("Button5")->isEnabled());
        // Graph and Reset work on the set, and a run joins the set only by Add.
        QVERIFY(!Button("Button3")->isEnabled());
        QVERIFY(!Button("Button4")->isEnabled());

        const auto& ru = Langs[0];
        // The keys in the order of the grid's rows. The second is put together from a table text
        // and " t", so it is in no table entry as it stands.
        const QStringList keys = {Q(ru.Reports[16]), Q(ru.Reports[17] + " t"), Q(ru.Reports[11]),
                                  Q(ru.Reports[12]), Q(ru.Reports[13]),        Q(ru.Reports[14])};
        QCOMPARE(Grid()->rowCount(), 6);
        QVERIFY(Grid()->isVisible());
        for (int row = 0; row < 6; ++row) {
            QCOMPARE(Grid()->item(row, 0)->text(), keys[row]);
            QCOMPARE(Grid()->rowHeight(row), 19);
        }
        // 3.18 is the velocity of the first material, which the box shows at the start.
        QVERIFY(Grid()->item(0, 1)->text().startsWith(QStringLiteral("V1 = 3.18 м/мин | V2 = ")));
        QCOMPARE(Grid()->item(5, 1)->text().right(2), QStringLiteral(" %"));
        QCOMPARE(Grid()->columnWidth(0), 142);

        const QStringList log = Lines(Memo()->PlainText());
        QCOMPARE(log.value(0), QString(26, QLatin1Char('=')));
        QVERIFY(log.value(1).startsWith(Q(ru.Reports[0]) + QLatin1Char(' ')));
        QCOMPARE(log.value(9), QStringLiteral("Материал проволоки: ПП-Нп-14ст"));
        QCOMPARE(log.value(10), QStringLiteral("Скорость V1 = 3.18 м/мин"));
        // The heading of the solving part: 30 spaces and the text of the second word of the
        // button's language. languageSwitch checks the same line in English.
        QCOMPARE(log.value(17), QString(30, QLatin1Char(' ')) + QStringLiteral("Расчет"));
        // Every distance from 150 down to 75 in steps of 0.5 accepted one angle.
        QCOMPARE(log.size(), 19 + 151 * 5 + 9);
        // The total is 19 + 755 + 9 = 783 lines, since (150 - 75) / 0.5 + 1 = 151 distances take
        // five lines each. The summary is the last nine, from index 774, and its heading is the
        // second of them, at 775.
        QCOMPARE(log.value(log.size() - 8), QStringLiteral("=====  Оптимальные значения  ====="));
        // The summary and the grid have to agree, so the last line is built from the grid's last
        // cell.
        QCOMPARE(log.last(), Q(ru.Reports[14]) + QStringLiteral(": ") + Grid()->item(5, 1)->text());
        QVERIFY(!Memo()->isVisible());
    }

    void typingEnablesSolve_data() {
        QTest::addColumn<QString>("name");
        for (const char* name :
             {"Edit1", "Edit2", "Edit3", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10"})
            QTest::newRow(name) << QString::fromLatin1(name);
        QTest::newRow("material typed") << QStringLiteral("ComboBox1");
        // Not a control's name but a mark for the test function, which then picks an entry with
        // the keys instead of typing.
        QTest::newRow("material chosen") << QStringLiteral("ComboBox1 chosen");
    }

    void typingEnablesSolve() {
        QFETCH(QString, name);
        SucceedRun();
        QVERIFY(!Button("Button1")->isEnabled());
        if (name == QStringLiteral("ComboBox1 chosen")) {
            // Entry 2, so that the choice really differs from entry 0 of the run before.
            PickWithKeys(Combo("ComboBox1"), 2);
        } else {
            auto* control = form->findChild<QWidget*>(name);
            control->setFocus();
            // Moves the cursor to the end and drops any selection, so the zero is added to the
            // text and does not replace it.
            QTest::keyClick(control, Qt::Key_End);
            QTest::keyClicks(control, QStringLiteral("0"));
        }
        // One typed character is enough; whether the new text is a valid number is found out only
        // by Solve.
        QVERIFY(Button("Button1")->isEnabled());
    }

    void materialBox_data() {
        QTest::addColumn<MaterialAction>("action");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("velocityLine"); // empty: the conversion failure
        QTest::addColumn<QString>("materialLine");

        // A comma is taken as the decimal sign. The velocity line prints the number with a point,
        // while the material line repeats the text just as it was typed.
        QTest::newRow("typed velocity") << MaterialAction::TypeAndReturn << QStringLiteral("7,25")
                                        << QStringLiteral("Скорость V1 = 7.25 м/мин")
                                        << QStringLiteral("Материал проволоки: 7,25");
        QTest::newRow("typed non-number")
            << MaterialAction::TypeAndLeave << QStringLiteral("wire") << QString() << QString();
        // Qt would take a typed text that names an entry for that entry on Return or on
        // leaving the box; typed text is never a choice.
        QTest::newRow("typed name, Return")
            << MaterialAction::TypeAndReturn << QStringLiteral("CuAl8") << QString() << QString();
        QTest::newRow("typed name, focus leaves")
            << MaterialAction::TypeAndLeave << QStringLiteral("ПП-Нп-30Х4Г2М") << QString()
            << QString();
        // For PressDown the input is the index of the entry, not a text. Rows 3 and 4 have one
        // name, so only the velocity, 2.1 or 3.18, shows which one was used.
        QTest::newRow("first of two same names")
            << MaterialAction::PressDown << QStringLiteral("3")
            << QStringLiteral("Скорость V1 = 2.1 м/мин")
            << QStringLiteral("Материал проволоки: ПП-Нп-30Х4Г2М");
        QTest::newRow("second of two same names")
            << MaterialAction::PressDown << QStringLiteral("4")
            << QStringLiteral("Скорость V1 = 3.18 м/мин")
            << QStringLiteral("Материал проволоки: ПП-Нп-30Х4Г2М");
    }

    void materialBox() {
        QFETCH(MaterialAction, action);
        QFETCH(QString, input);
        QFETCH(QString, velocityLine);
        QFETCH(QString, materialLine);
        FillWorkpiece();
        auto* box = Combo("ComboBox1");
        switch (action) {
        case MaterialAction::TypeAndReturn:
            // The box must not have turned the typed text into a choice by the time Return has
            // been handled, which the run below then shows.
            ReplaceTyped(box, input);
            QTest::keyClick(box, Qt::Key_Return);
            break;
        case MaterialAction::TypeAndLeave:
            ReplaceTyped(box, input);
            // Moving the focus makes the box finish its editing, the other moment at which Qt
            // could take the text for an entry.
            Edit("Edit1")->setFocus();
            break;
        case MaterialAction::PressDown:
            PickWithKeys(box, input.toInt());
            break;
        }

        const QStringList errors = Solve();
        // No velocity line is expected, so the run has to fail on conversion and empty the grid;
        // there is then no log to look at.
        if (velocityLine.isEmpty()) {
            QCOMPARE(errors, QStringList{Q(Langs[0].Errors[0])});
            QCOMPARE(Grid()->rowCount(), 0);
            return;
        }
        QVERIFY(errors.isEmpty());
        const QStringList log = Lines(Memo()->PlainText());
        QCOMPARE(log.value(9), materialLine);
        QCOMPARE(log.value(10), velocityLine);
    }

    // A row picked in the open list counts as chosen, even the second of two with one name.
    void materialPickedInList() {
        FillWorkpiece();
        auto* box = Combo("ComboBox1");
        // Text is typed first, so the pick has to replace a typed state as well and not just the
        // starting entry.
        ReplaceTyped(box, QStringLiteral("x"));
        box->showPopup();
        QListView* list = qobject_cast<QListView*>(box->view());
        QVERIFY(list && list->isVisible());
        // Row 4 is the second of the two equal names. A lookup by name would find row 3 and give
        // 2.1.
        const QRect item = list->visualRect(list->model()->index(4, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        // The list closes by way of the event loop, so its hiding is waited for.
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(box->currentText(), QStringLiteral("ПП-Нп-30Х4Г2М"));
        QVERIFY(Solve().isEmpty());
        QCOMPARE(Lines(Memo()->PlainText()).value(10), QStringLiteral("Скорость V1 = 3.18 м/мин"));
    }

    // A name longer than the box shows its start whenever the box is not being edited.
    void materialBoxShowsTheStartOfItsText() {
        auto* box = Combo("ComboBox1");
        QCOMPARE(box->lineEdit()->cursorPosition(), 0);
        const QString longest = QStringLiteral("X18Н10T + CuAl8");
        // Entry 7 is the last of the eight and wider than the box.
        PickWithKeys(box, 7);
        QCOMPARE(box->currentText(), longest);
        // If the text fitted the box, its start would be in view wherever the cursor was and the
        // checks would show nothing.
        QVERIFY(QFontMetrics(box->font()).horizontalAdvance(longest) > box->lineEdit()->width());
        Edit("Edit1")->setFocus();
        QCOMPARE(box->lineEdit()->cursorPosition(), 0);

        ReplaceTyped(box, longest + QStringLiteral(" 2"));
        // While the box is being edited the cursor has to stay at the end, after the two
        // characters of " 2"; only leaving the box moves it to the start.
        QCOMPARE(box->lineEdit()->cursorPosition(), longest.size() + 2); // typing goes on
        Edit("Edit1")->setFocus();
        QCOMPARE(box->lineEdit()->cursorPosition(), 0);
    }

    void materialListIsWideEnough() {
        auto* box = Combo("ComboBox1");
        const QFontMetrics metrics(box->font());
        int widest = 0;
        for (int i = 0; i < box->count(); ++i)
            widest = std::max(widest, metrics.horizontalAdvance(box->itemText(i)));
        // The widest name does not fit the closed box, so a list that merely took the width of the
        // box would cut it off and fail below.
        QVERIFY(widest + 8 > box->width());
        box->showPopup();
        QVERIFY(box->view()->isVisible());
        // Eight pixels are allowed for the margins beside the text.
        QVERIFY2(box->view()->width() >= widest + 8,
                 qPrintable(QStringLiteral("%1 < %2").arg(box->view()->width()).arg(widest + 8)));
        box->hidePopup();
    }

    // Each row of the list shows its velocity beside its name, which tells the two rows of one
    // name apart; the box's text and the names stay the table's; the unit follows the language.
    void materialListShowsVelocities() {
        auto* box = Combo("ComboBox1");
        // Reads the side texts from the delegate by row. The cast is not checked at run time, so
        // the box has to keep a TSideTextDelegate. The texts are fetched anew with each call,
        // which lets the same check follow the language switch.
        const auto velocities = [box] {
            QStringList texts;
            for (int i = 0; i < box->count(); ++i)
                texts << static_cast<TSideTextDelegate*>(box->itemDelegate())->SideText(i);
            return texts;
        };
        QCOMPARE(box->itemText(3), box->itemText(4));
        QCOMPARE(velocities().mid(3, 2), (QStringList{"2.1 м/мин", "3.18 м/мин"}));

        box->showPopup();
        QAbstractItemView* list = box->view();
        QVERIFY(list->isVisible());
        const QFontMetrics metrics(list->font());
        const QRect row = list->visualRect(list->model()->index(3, 0));
        // Where the name ends, with eight pixels for its margins; the velocity may start only
        // after this point and the gap.
        const int nameEnd = row.left() + metrics.horizontalAdvance(box->itemText(3)) + 8;
        // The name, the gap and the velocity have to fit in the row together, or the two texts
        // would run into each other.
        QVERIFY(nameEnd + SideTextGap + metrics.horizontalAdvance(velocities()[3]) <= row.right());
        // The velocity is drawn at the right end of the row, clear of the name.
        const QImage image = list->viewport()->grab().toImage();
        // A pixel just inside the upper right corner, where no letter reaches, gives the colour of
        // the row.
        const QColor background = image.pixelColor(row.right() - 1, row.top() + 1);
        // Counts the pixels that differ from it between the middle of the gap and the right end.
        // More than 20 means that letters were drawn there, whatever the font.
        int drawn = 0;
        for (int x = nameEnd + SideTextGap / 2; x < row.right(); ++x)
            for (int y = row.top(); y <= row.bottom(); ++y)
                drawn += image.pixelColor(x, y) != background;
        QVERIFY(drawn > 20);
        box->hidePopup();

        // A velocity typed into the box stays through the switch.
        ReplaceTyped(box, QStringLiteral("7,25"));
        // The units change with the language, which means new side texts but not new entries: the
        // typed text and the names must still be there.
        PickWithKeys(Combo("ComboBox2"), 1);
        QCOMPARE(velocities().mid(3, 2), (QStringList{"2.1 mpm", "3.18 mpm"}));
        QCOMPARE(box->currentText(), QStringLiteral("7,25"));
        QCOMPARE(box->itemText(3), QStringLiteral("ПП-Нп-30Х4Г2М"));
    }

    void tabsAfterSuccess() {
        // Before any run neither page shows on the first tab.
        ClickTab(1);
        // The log's tab shows the log even when it is empty, unlike the first tab, which shows the
        // grid only when there is something in it.
        QVERIFY(Memo()->isVisible());
        ClickTab(0);
        QVERIFY(!Grid()->isVisible());
        QVERIFY(!Memo()->isVisible());

        // The first tab is current here, so the run brings its grid into view by itself.
        SucceedRun();
        QVERIFY(Grid()->isVisible());
        ClickTab(1);
        QCOMPARE(Tabs()->currentIndex(), 1);
        QVERIFY(Memo()->isVisible());
        QVERIFY(!Grid()->isVisible());
        ClickTab(0);
        QVERIFY(Grid()->isVisible());
        QVERIFY(!Memo()->isVisible());

        // A run started on the log tab leaves the log in view and the grid hidden.
        Edit("Edit6")->setText(QStringLiteral("0.6"));
        ClickTab(1);
        // The new coating above is needed: without a changed field Solve would be disabled and the
        // click would start nothing.
        QVERIFY(Solve().isEmpty());
        QVERIFY(Memo()->isVisible());
        QVERIFY(!Grid()->isVisible());
        // The grid was filled while it was hidden, and it appears as soon as its tab is chosen.
        ClickTab(0);
        QVERIFY(Grid()->isVisible());
    }

    void tabsAfterFailure() {
        SucceedRun();
        // Does two things: it makes Solve available again and makes the conversion fail.
        Edit("Edit3")->clear();
        QCOMPARE(Solve().size(), 1);
        // The emptied grid stays in view until the tab changes, then hides as it holds nothing.
        QVERIFY(Grid()->isVisible());
        QCOMPARE(Grid()->rowCount(), 0);
        ClickTab(1);
        QVERIFY(Memo()->isVisible());
        // The log of the good run is gone as well, since the failed run began by clearing it and
        // wrote nothing.
        QVERIFY(Memo()->PlainText().isEmpty());
        ClickTab(0);
        QVERIFY(!Grid()->isVisible());
        QVERIFY(!Memo()->isVisible());
    }

    void addAndReset() {
        SucceedRun();
        QTest::mouseClick(Button("Button2"), Qt::LeftButton);
        QCOMPARE(state.Takes.size(), std::size_t{1});
        // Add switches itself off, so one run cannot enter the set twice.
        QVERIFY(!Button("Button2")->isEnabled());
        QVERIFY(Button("Button3")->isEnabled());
        QVERIFY(Button("Button4")->isEnabled());
        QVERIFY(Button("Button5")->isEnabled());
        QCOMPARE(state.Takes[0].V1, 3.18);
        QCOMPARE(state.Takes[0].n, 100.0);
        // The run keeps its log with CR LF after every line, the last one included. The view has
        // plain line feeds between the lines and none at the end, so its text is brought to the
        // run's form first.
        QCOMPARE(Q(quillmar::LogText(state.Takes[0])),
                 Memo()->PlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")) +
                     QStringLiteral("\r\n"));

        QTest::mouseClick(Button("Button4"), Qt::LeftButton);
        // Reset empties the set, and with it go all the buttons that work on the set. Add stays
        // off as well: the last run was already added, and only a new run brings it back.
        QVERIFY(state.Takes.empty());
        QVERIFY(!Button("Button4")->isEnabled());
        QVERIFY(!Button("Button5")->isEnabled());
        QVERIFY(!Button("Button3")->isEnabled());
        QVERIFY(!Button("Button2")->isEnabled());
    }

    // A failed run leaves nothing whole to add: its inputs are partly read and its log cut
    // short. Add waits for the next successful run, and then adds that run.
    void failedRunDisablesAdd() {
        SucceedRun();
        QVERIFY(Button("Button2")->isEnabled());
        Edit("Edit2")->setText(QStringLiteral("two hundred"));
        QCOMPARE(Solve(), QStringList{Q(Langs[0].Errors[0])});
        QVERIFY(!Button("Button2")->isEnabled());
        // Save does not depend on the last run having succeeded, so the failure leaves it as it
        // was.
        QVERIFY(Button("Button5")->isEnabled());

        // A length other than the first run's 200, so the check at the end can tell which run was
        // added.
        Edit("Edit2")->setText(QStringLiteral("250"));
        QVERIFY(Solve().isEmpty());
        QVERIFY(Button("Button2")->isEnabled());
        QTest::mouseClick(Button("Button2"), Qt::LeftButton);
        QCOMPARE(state.Takes.size(), std::size_t{1});
        QVERIFY(Q(quillmar::LogText(state.Takes[0]))
                    .contains(QStringLiteral("Длина детали L = 250 мм")));
    }

    void saveReport() {
        SucceedRun();
        // The view holds only the latest run, so each log is kept before the next Solve replaces
        // it.
        const QString firstLog = Memo()->PlainText();
        QTest::mouseClick(Button("Button2"), Qt::LeftButton);
        // Changes an input to make Solve available again, and gives the second run a log of its
        // own.
        Edit("Edit5")->setText(QStringLiteral("120"));
        QVERIFY(Solve().isEmpty());
        const QString secondLog = Memo()->PlainText();
        QTest::mouseClick(Button("Button2"), Qt::LeftButton);

        chooser.answer = TSaveChoice{Path(QStringLiteral("Report.txt")), 0};
        TBoxCloser closer;
        Save();
        QVERIFY(closer.texts.isEmpty());
        QCOMPARE(chooser.requests.size(), std::size_t{1});
        // The name is offered without an ending; the endings are in suffixes, in the same order as
        // the filters, and the answer's second value is an index into both.
        QCOMPARE(chooser.requests[0].defaultName, QStringLiteral("Report"));
        QCOMPARE(
            chooser.requests[0].filters,
            (QStringList{QStringLiteral("Текстовый файл (*.txt)"), QStringLiteral("CSV (*.csv)"),
                         QStringLiteral("Набор Quillmar (*.quillmar)")}));
        QCOMPARE(chooser.requests[0].suffixes,
                 (QStringList{QStringLiteral("txt"), QStringLiteral("csv"),
                              QStringLiteral("quillmar")}));

        // Brings a log as the view shows it to the form it has in the file, with CR LF after every
        // line. It takes its argument by value, so the logs kept above are not changed.
        const auto crlf = [](QString text) {
            return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        };
        // The byte-order mark comes once, at the start. Each run is a numbered heading, its log
        // and an empty line, so the last run is followed by an empty line too. The mark is joined
        // on as bytes, after the text has become UTF-8.
        const QByteArray expected =
            QByteArray("\xEF\xBB\xBF") +
            (QStringLiteral("Расчет №1\r\n") + crlf(firstLog) +
             QStringLiteral("\r\nРасчет №2\r\n") + crlf(secondLog) + QStringLiteral("\r\n"))
                .toUtf8();
        QCOMPARE(ReadFile(chooser.answer->path), expected);

        // Cancelling writes nothing.
        chooser.answer.reset();
        // No answer stands for a cancelled dialog, so the folder still holds the first report
        // alone.
        Save();
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{"Report.txt"});

        // After Reset a new run enables Save again; the empty set gives the byte-order mark.
        QTest::mouseClick(Button("Button4"), Qt::LeftButton);
        Edit("Edit5")->setText(QStringLiteral("130"));
        // This run is solved but not added, so the set is still empty when it is saved.
        QVERIFY(Solve().isEmpty());
        chooser.answer = TSaveChoice{Path(QStringLiteral("Empty.txt")), 0};
        Save();
        QCOMPARE(ReadFile(chooser.answer->path), QByteArray("\xEF\xBB\xBF"));
    }

    // The second filter writes the set as a table, its header in the language of saving.
    // Saved as a set file, closed without a question, opened again by Ctrl+O; runs added and
    // not saved bring the close question, whose three answers do what they say.
    void setFileSaveOpenAndCloseQuestion() {
        SucceedRun();
        QTest::mouseClick(Button("Button2"), Qt::LeftButton);
        // Kept to compare with the log after the file is opened again: the round trip must not
        // change a character.
        const std::string log = quillmar::LogText(state.Takes[0]);
        // Filter 2 is the set file, after the text report at 0 and the table at 1.
        chooser.answer = TSaveChoice{Path(QStringLiteral("Set.quillmar")), 2};
        QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
        WaitForRun();
        QVERIFY(QFile::exists(Path(QStringLiteral("Set.quillmar"))));
        // Closing only hides the window; the form object lives on and can be shown again. No
        // closer is needed, as a saved set brings no question.
        QVERIFY(form->close());
        form->show();
        form->activateWindow();
        // Shortcuts go to the active window, so Ctrl+O below would be lost without this wait.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));

        QTest::mouseClick(Button("Button4"), Qt::LeftButton);
        chooser.toOpen = Path(QStringLiteral("Set.quillmar"));
        QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
        // Waits for the runs to arrive through the event loop; Reset had emptied the set, so the
        // one run can only come from the file.
        QTRY_COMPARE(state.Takes.size(), std::size_t{1});
        QCOMPARE(quillmar::LogText(state.Takes[0]), log);
        QVERIFY(Button("Button3")->isEnabled());

        // A second run, added and not saved, is what makes the next close ask.
        Edit("Edit5")->setText(QStringLiteral("120"));
        QVERIFY(Solve().isEmpty());
        QTest::mouseClick(Button("Button2"), Qt::LeftButton);
        {
            TBoxCloser closer;
            // The closer presses the button with this text. Each closer lives in a block of its
            // own, so that only one at a time answers the boxes.
            closer.press = QStringLiteral("Отмена");
            QVERIFY(!form->close());
            // Save, do not save, and cancel.
            QCOMPARE(closer.buttonCounts, QList<qsizetype>{3});
        }
        {
            // Save… whose dialog is cancelled keeps the window.
            TBoxCloser closer;
            closer.press = QStringLiteral("Сохранить…");
            chooser.answer.reset();
            QVERIFY(!form->close());
        }
        {
            TBoxCloser closer;
            closer.press = QStringLiteral("Сохранить…");
            chooser.answer = TSaveChoice{Path(QStringLiteral("Two.quillmar")), 2};
            // The window closes once the set is written.
            QVERIFY(!form->close());
            // The close is refused at first because the file is still being written on the worker
            // thread; the window then closes by itself when the writing is done.
            QTRY_VERIFY(!form->isVisible());
            QVERIFY(QFile::exists(Path(QStringLiteral("Two.quillmar"))));
        }
        // Opening into unsaved runs asks; Add keeps them.
        QTest::mouseClick(Button("Button2"), Qt::LeftButton); // nothing new to add
        // The set was written to Two.quillmar just now, so the flag is set by hand to bring the
        // question about unsaved runs.
        state.SetUnsaved = true;
        {
            TBoxCloser closer;
            // The answer that keeps the runs: the two in the set and the one from the file make
            // three.
            closer.press = QStringLiteral("Добавить");
            form->OpenSetFile(Path(QStringLiteral("Set.quillmar")));
            QTRY_COMPARE(state.Takes.size(), std::size_t{3});
        }
        {
            TBoxCloser closer;
            closer.press = QStringLiteral("Не сохранять");
            QVERIFY(form->close());
        }
        // A refused file says why and leaves the set.
        std::ofstream(Path(QStringLiteral("bad.quillmar")).toStdString()) << "{\n  nope";
        // With the flag off, opening asks nothing, so the only box the closer can meet is the
        // error.
        state.SetUnsaved = false;
        TBoxCloser closer;
        form->OpenSetFile(Path(QStringLiteral("bad.quillmar")));
        QTRY_COMPARE(closer.texts.size(), 1);
        // The text breaks off after its second line, "  nope", and the message has to point to
        // that line.
        QVERIFY(closer.texts[0].startsWith(QStringLiteral("Набор не открыт: строка 2, столбец")));
        QCOMPARE(state.Takes.size(), std::size_t{3});
    }

    void saveTable() {
        SucceedRun();
        QTest::mouseClick(Button("Button2"), Qt::LeftButton);
        // The switch comes after the run was added, so the header follows the language at the time
        // of saving and not that of the run.
        PickWithKeys(Combo("ComboBox2"), 1);
        chooser.answer = TSaveChoice{Path(QStringLiteral("Set.csv")), 1};
        TBoxCloser closer;
        Save();
        QVERIFY(closer.texts.isEmpty());
        const QByteArray bytes = ReadFile(chooser.answer->path);
        // The whole file is compared with what the table function gives for the same set, language
        // and decimal sign; this shows that the window passes the right ones. The two checks after
        // it pin the start of the header and a row by their text.
        QCOMPARE(bytes, QByteArray::fromStdString(quillmar::CsvTableBytes(
                            state.Takes, Langs[1], U8(QLocale::system().decimalPoint()))));
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF№,Wire Material,"));
        // The row's number, the material, and then the inputs as FillWorkpiece gave them: velocity
        // 3.18, diameter 100, length 200, nozzle 5, speed 100 and coating 0.5.
        QVERIFY(bytes.contains("\r\n1,ПП-Нп-14ст,3.18,100,200,5,100,0.5,78.5,84,"));
    }

    void saveIntoUnwritableFolder() {
        SucceedRun();
        QTest::mouseClick(Button("Button2"), Qt::LeftButton);
        // A folder that is a regular file cannot be written into, even by root.
        QFile notAFolder(Path(QStringLiteral("plain")));
        // An empty file is enough: a path that goes through it cannot be opened, and the system
        // names the reason.
        QVERIFY(notAFolder.open(QIODevice::WriteOnly));
        notAFolder.close();
        chooser.answer = TSaveChoice{Path(QStringLiteral("plain/Report.txt")), 0};

        TBoxCloser closer;
        Save();
        QCOMPARE(closer.texts.size(), 1);
        QCOMPARE(closer.icons.value(0), QMessageBox::Critical);
        // The path is shown with the platform's own separators, so it is converted before it is
        // looked for.
        QVERIFY2(closer.texts[0].contains(QDir::toNativeSeparators(chooser.answer->path)),
                 qPrintable(closer.texts[0]));
        QVERIFY2(closer.texts[0].contains(QStringLiteral("Not a directory")),
                 qPrintable(closer.texts[0]));
        // The set is still there and Save still works, so the user can try another folder.
        QCOMPARE(state.Takes.size(), std::size_t{1});
        QVERIFY(Button("Button5")->isEnabled());
    }

    // Every field and button tells what it is in the language of the box; a field its unit as
    // the label beside it shows it, and how numbers are typed.
    void tooltipsFollowTheLanguage() {
        // Gathers the tips by the controls' names. It is called again after each switch, since the
        // tips change with the language.
        const auto tips = [this] {
            QMap<QString, QString> tips;
            for (QWidget* control : FieldsAndButtons(form.get()))
                tips[control->objectName()] = control->toolTip();
            return tips;
        };
        // The label that shows each field's unit. The two ends of a range share one label, Label14
        // for the distances and Label18 for the angles.
        const QList<std::pair<const char*, const char*>> unitLabels = {
            {"Edit1", "Label2"},  {"Edit2", "Label4"},  {"Edit3", "Label6"},
            {"Edit5", "Label10"}, {"Edit6", "Label12"}, {"Edit7", "Label14"},
            {"Edit8", "Label14"}, {"Edit9", "Label18"}, {"Edit10", "Label18"}};
        QMap<QString, QString> russian;
        // Russian, English and Russian again: the first pass keeps its tips, the second has to
        // differ from them in every control, and the third has to match them, so nothing English
        // is left behind.
        for (const int lang : {0, 1, 0}) {
            PickWithKeys(Combo("ComboBox2"), lang);
            const quillmar::TLang& l = Langs[static_cast<std::size_t>(lang)];
            const auto shown = tips();
            // Guards the loop below, which would pass without checking anything if the map were
            // empty.
            for (const char* name : {"Edit7", "ComboBox1", "Button4", "Button7"})
                QVERIFY2(shown.contains(QLatin1String(name)), name);
            for (auto tip = shown.begin(); tip != shown.end(); ++tip) {
                const QString key = tip.key();
                QVERIFY2(TipFromTable(tip.value(), l.Tips), qPrintable(key + ": " + tip.value()));
                // The material box counts as a number field, since a velocity can be typed into
                // it; its tip also tells how numbers are typed.
                const bool number =
                    key.startsWith(QStringLiteral("Edit")) || key == QStringLiteral("ComboBox1");
                QCOMPARE(TipOfNumber(tip.value(), l.Tips[0]), number);
                // Wrapped, not as wide as the screen.
                for (const QString& line : tip.value().split('\n'))
                    QVERIFY2(QFontMetrics(QToolTip::font()).horizontalAdvance(line) < form->width(),
                             qPrintable(line));
                if (lang == 1)
                    QVERIFY2(tip.value() != russian.value(key), qPrintable(key));
            }
            // The unit is looked for after a comma, in the text that Squeezed gives, and is taken
            // from the label on screen, so the tip and the label cannot drift apart.
            for (const auto& [edit, label] : unitLabels)
                QVERIFY2(Squeezed(shown.value(QLatin1String(edit)))
                             .contains(',' + Find<QLabel>(label)->text()),
                         edit);
            // No label beside the material box shows its unit, so this one comes from the table.
            QVERIFY(shown.value(QStringLiteral("ComboBox1")).contains(Q(l.Units[5])));
            if (lang == 0 && !russian.isEmpty())
                QCOMPARE(shown, russian);
            else if (lang == 0)
                russian = shown;
        }
    }

    void languageSwitch() {
        SucceedRun();
        QTest::mouseClick(Button("Button2"), Qt::LeftButton);
        const QString russianLog = Memo()->PlainText();
        // Kept from the Russian form, to show below that the label's right edge stays while its
        // text gets longer.
        const int fromRight = Find<QLabel>("Label15")->geometry().right();

        PickWithKeys(Combo("ComboBox2"), 1);
        QCOMPARE(state.LangIndex, 1);
        // Written out like the texts at the start. The material's name is among them because the
        // switch must not touch it.
        const QList<std::pair<const char*, QString>> english = {
            {"Label1", "Workpiece D"},
            {"Label7", "Wire Material"},
            {"Label10", "rpm"},
            {"Label11", "Thickness Δ"},
            {"Label14", "mm"},
            {"Label15", "From"},
            {"Label16", "to"},
            {"Label19", "From"},
            {"Label20", "to"},
            {"Label21", "Set"},
            {"GroupBox1", "Distance h"},
            {"GroupBox2", "Angle α"},
            {"Button1", "Solve"},
            {"Button2", "Add"},
            {"Button3", "Graph"},
            {"Button4", "Reset"},
            {"Button5", "Save"},
            {"Button6", "Scheme"},
            {"Label18", "°"},
            {"Label13", ""},
            {"ComboBox1", "ПП-Нп-14ст"},
        };
        for (const auto& [name, text] : english)
            QCOMPARE(TextOf(Find(name)), text);
        QCOMPARE(Tabs()->tabText(0), QStringLiteral("Optimal modes"));
        QCOMPARE(Tabs()->tabText(1), QStringLiteral("Solving"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Quillmar"));
        CheckCaptionsClear();
        // The caller owns the menu it gets, hence the unique_ptr.
        const std::unique_ptr<QMenu> logMenu(Memo()->CreateContextMenu());
        QCOMPARE(logMenu->actions().value(0)->text(), QStringLiteral("Copy"));
        QCOMPARE(logMenu->actions().value(1)->text(), QStringLiteral("Select All"));
        // The right-aligned label grows to the left.
        QCOMPARE(Find<QLabel>("Label15")->geometry().right(), fromRight);
        // The Russian label starts at x = 15; "From" is wider than "От", so with its right edge
        // fixed it has to start further left.
        QVERIFY(Find<QLabel>("Label15")->x() < 15);
        // What was written before the switch keeps its language.
        QCOMPARE(Memo()->PlainText(), russianLog);
        QCOMPARE(Grid()->item(0, 0)->text(), Q(Langs[0].Reports[16]));

        Edit("Edit5")->setText(QStringLiteral("110"));
        // A run made after the switch writes its log and its grid in English, while the one
        // already in the set keeps its Russian log.
        QVERIFY(Solve().isEmpty());
        QCOMPARE(Lines(Memo()->PlainText()).value(17),
                 QString(30, QLatin1Char(' ')) + QStringLiteral("Solving"));
        QCOMPARE(Grid()->item(0, 0)->text(), QStringLiteral("Velocities"));
        Edit("Edit3")->clear();
        // The message comes from the English table now, and the caption the button goes back to is
        // English as well.
        QCOMPARE(Solve(), QStringList{Q(Langs[1].Errors[0])});
        QCOMPARE(Button("Button1")->text(), QStringLiteral("Solve"));

        // The set's headings take the language of the moment of saving.
        chooser.answer = TSaveChoice{Path(QStringLiteral("Report.txt")), 0};
        Save();
        QVERIFY(
            ReadFile(chooser.answer->path)
                .startsWith(
                    QStringLiteral("\uFEFFSolving №1\r\n==========================\r\n").toUtf8()));
        // The heading is made while saving and is English, but the log under it is the text kept
        // from the Russian run.
        QVERIFY(QString::fromUtf8(ReadFile(chooser.answer->path)).contains(Q(Langs[0].Reports[1])));

        // Back in Russian the range labels take the table's lower-case texts.
        PickWithKeys(Combo("ComboBox2"), 0);
        QCOMPARE(state.LangIndex, 0);
        for (const char* name : {"Label15", "Label19"})
            QCOMPARE(Find<QLabel>(name)->text(), QStringLiteral("от"));
        for (const char* name : {"Label16", "Label20"})
            QCOMPARE(Find<QLabel>(name)->text(), QStringLiteral("до"));
        QCOMPARE(Button("Button1")->text(), QStringLiteral("Расчет"));
    }

    // Qt's own texts follow the language box: the message boxes' and the save dialog's
    // buttons, the fields' right-click menu. The save dialog's columns fit their texts.
    void qtTextsFollowTheLanguage_data() {
        QTest::addColumn<int>("lang");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("selectAll");
        QTest::addColumn<QStringList>("dialogButtons");
        QTest::newRow("English") << 1 << QStringLiteral("Cancel") << QStringLiteral("Select All")
                                 << QStringList{"Save", "Cancel"};
        QTest::newRow("back to Russian")
            << 0 << QStringLiteral("Отмена") << QStringLiteral("Выделить всё")
            << QStringList{"Сохранить", "Отмена"};
    }

    void qtTextsFollowTheLanguage() {
        QFETCH(int, lang);
        QFETCH(QString, cancel);
        QFETCH(QString, selectAll);
        QFETCH(QStringList, dialogButtons);
        // Always goes to English first, so the Russian row tests the way back and not merely the
        // state at the start.
        PickWithKeys(Combo("ComboBox2"), 1);
        PickWithKeys(Combo("ComboBox2"), lang);

        // Qt's Russian for OK is "OK"; a question's Cancel tells the languages apart.
        const QMessageBox box(QMessageBox::Question, {}, {},
                              QMessageBox::Yes | QMessageBox::Cancel);
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), cancel);
        const std::unique_ptr<QMenu> menu(Edit("Edit1")->createStandardContextMenu());
        // The action's text has the shortcut after a tab character; only the part before it is
        // compared.
        QCOMPARE(menu->actions().last()->text().remove(QRegularExpression("\\t.*")), selectAll);

        QFile file(Path(QStringLiteral("a report with a long name.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // The real dialog opens in the current folder, so that is moved to the test's folder,
        // where the file with the long name gives the columns something to measure.
        const QString cwd = QDir::currentPath();
        QDir::setCurrent(dir->path());
        QStringList buttons;
        QList<int> cut; // columns narrower than their texts
        QTimer poll;
        // ChooseSaveFile does not return while its dialog is open, so the dialog can be looked at
        // only from a timer that fires inside its event loop. The timer tries again until the
        // dialog is on screen.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            // Stopped first, since the waits below run the event loop and would let the timer
            // enter this function again.
            poll.stop();
            for (const QAbstractButton* button : dialog->findChild<QDialogButtonBox*>()->buttons())
                buttons << button->text();
            QAbstractItemView* view = dialog->findChild<QTreeView*>();
            // The file list is filled in the background, so its columns mean nothing before the
            // first row is there; the short wait after it lets the widths settle.
            QTest::qWaitFor([view] { return view->model()->rowCount(view->rootIndex()) > 0; });
            QTest::qWait(50);
            const QHeaderView* header = static_cast<QTreeView*>(view)->header();
            // Starts at 1, so the first column, the one with the names, is not measured. The
            // others need room for their contents and for their headings, whichever is wider.
            for (int column = 1; column < header->count(); ++column)
                if (header->sectionSize(column) <
                    std::max(view->sizeHintForColumn(column), header->sectionSizeHint(column)))
                    cut << column;
            // Ends the dialog's event loop; the chooser then returns without a choice, which the
            // check below expects.
            dialog->reject();
        });
        poll.start(5);
        DialogFileChooser real;
        QVERIFY(!real.ChooseSaveFile(
            form.get(),
            {QStringLiteral("Report"), {QStringLiteral("Text (*.txt)")}, {QStringLiteral("txt")}}));
        // Put back before the comparisons, because one that fails leaves the function at once and
        // later tests would run in this folder.
        QDir::setCurrent(cwd);
        QCOMPARE(buttons, dialogButtons);
        QCOMPARE(cut, QList<int>{});
    }

    // Text typed into the language box names no language: the current one stays.
    void typedLanguageKeepsCurrent_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("nonsense") << QStringLiteral("Deutsch");
        QTest::newRow("a listed name") << QStringLiteral("English");
    }

    void typedLanguageKeepsCurrent() {
        QFETCH(QString, typed);
        auto* box = Combo("ComboBox2");
        ReplaceTyped(box, typed);
        // Return and then the loss of focus are the two moments at which an editable box could
        // take the text for an entry. Even the name of a listed language must not switch.
        QTest::keyClick(box, Qt::Key_Return);
        Edit("Edit1")->setFocus();
        QCOMPARE(state.LangIndex, 0);
        QCOMPARE(Find<QLabel>("Label1")->text(), QStringLiteral("Диаметр детали D"));
        // The message comes from the Russian table, so what a run uses has not changed either.
        QCOMPARE(Solve(), QStringList{Q(Langs[0].Errors[0])});
    }

    void keyColumn() {
        SucceedRun();
        QWidget* viewport = Grid()->viewport();
        // The border between the two columns, in the viewport's coordinates; the drag has to begin
        // right on it.
        const int line = Grid()->columnViewportPosition(1);
        QTest::mousePress(viewport, Qt::LeftButton, {}, {line, 5});
        // Built by hand so that it says the left button is held during the move, as it is in a
        // drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(line + 40, 5),
                         viewport->mapToGlobal(QPointF(line + 40, 5)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, {line + 40, 5});
        // 142 at the start and 40 pixels of drag make 182.
        QCOMPARE(Grid()->columnWidth(0), 182);
        // The value column takes what is left.
        QCOMPARE(Grid()->columnWidth(0) + Grid()->columnWidth(1), viewport->width());
        // Clicks on a key select nothing; on a value they select its row.
        QTest::mouseClick(viewport, Qt::LeftButton, {},
                          Grid()->visualItemRect(Grid()->item(2, 0)).center());
        QVERIFY(Grid()->selectedItems().isEmpty());
        QVERIFY(Grid()->currentColumn() != 0); // no focus frame on the key
        QTest::mouseClick(viewport, Qt::LeftButton, {},
                          Grid()->visualItemRect(Grid()->item(2, 1)).center());
        // Only the value cell is selected; the key beside it is not in the selection.
        QCOMPARE(Grid()->selectedItems(), QList<QTableWidgetItem*>{Grid()->item(2, 1)});
    }

    // Enter in a field runs Solve while Solve is enabled, and only then.
    void enterSolves_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("key");
        QTest::newRow("Return in the diameter") << QStringLiteral("Edit1") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter in the angle")
            << QStringLiteral("Edit10") << int(Qt::Key_Enter);
        QTest::newRow("Return in the material box")
            << QStringLiteral("ComboBox1") << int(Qt::Key_Return);
    }

    void enterSolves() {
        QFETCH(QString, field);
        QFETCH(int, key);
        FillWorkpiece();
        auto* control = form->findChild<QWidget*>(field);
        control->setFocus();
        QTest::keyClick(control, Qt::Key(key));
        // The run may be over before this line is reached, so either a run in progress or its six
        // rows prove that Enter started one.
        QVERIFY(Runner()->Running() || Grid()->rowCount() == 6);
        WaitForRun();
        QCOMPARE(Grid()->rowCount(), 6);
        // Return in the material box must not turn its entry into typed text: the log has to name
        // the first material as for a chosen one.
        QCOMPARE(Lines(Memo()->PlainText()).value(9),
                 QStringLiteral("Материал проволоки: ПП-Нп-14ст"));
        QVERIFY(!Button("Button1")->isEnabled());
        // Solve is disabled after the run: Enter starts nothing.
        QTest::keyClick(control, Qt::Key(key));
        QVERIFY(!Runner()->Running());
        // The language box is no field.
        Edit("Edit2")->setText(QStringLiteral("250"));
        Combo("ComboBox2")->setFocus();
        QTest::keyClick(Combo("ComboBox2"), Qt::Key_Return);
        QVERIFY(!Runner()->Running());
        // Solve was enabled all the time, so it is the language box and not a disabled button that
        // kept Return from starting a run.
        QVERIFY(Button("Button1")->isEnabled());
    }

    void escapeClosesGraphAndScheme() {
        // The main window is the parent and deletes both in cleanup. They are shown directly here,
        // without the buttons that open them.
        auto* graph = new TForm2(state, chooser, form.get());
        auto* scheme = new TForm3(state, form.get());
        for (QWidget* window : {static_cast<QWidget*>(graph), static_cast<QWidget*>(scheme)}) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QTest::keyClick(window, Qt::Key_Escape);
            QVERIFY(!window->isVisible());
        }
        // Escape closes the window that has it and does not reach the main window.
        QVERIFY(form->isVisible());
    }

    // After the conversion message, the focus is on the first field in the form's order whose
    // text is not a number, its text selected for retyping; the message is the table's.
    void focusAfterConversionError_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("focused");
        // An empty field name leaves the whole form empty. Every field then fails, and the first
        // in the form's order is wanted, whichever the program reads first.
        QTest::newRow("all empty: the first, not the first read")
            << QString() << QString() << QStringLiteral("Edit1");
        QTest::newRow("a unit typed in")
            << QStringLiteral("Edit5") << QStringLiteral("100 мм") << QStringLiteral("Edit5");
        QTest::newRow("a range field")
            << QStringLiteral("Edit9") << QStringLiteral("1..5") << QStringLiteral("Edit9");
        QTest::newRow("a typed velocity")
            << QStringLiteral("ComboBox1") << QStringLiteral("3,1 м/мин")
            << QStringLiteral("ComboBox1");
    }

    void focusAfterConversionError() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, focused);
        if (!field.isEmpty()) {
            FillWorkpiece();
            // The text has to be typed as a user would, since the box treats typed text and chosen
            // entries differently; the plain fields know no such difference.
            if (field == QStringLiteral("ComboBox1"))
                ReplaceTyped(Combo("ComboBox1"), text);
            else
                Edit(qPrintable(field))->setText(text);
        }
        // Puts the focus on a field that no row expects at the end, so it has to be moved by the
        // program to pass.
        Edit("Edit8")->setFocus();
        QCOMPARE(Solve(), QStringList{Q(Langs[0].Errors[0])});
        auto* control = form->findChild<QWidget*>(focused);
        // For the material box the text and the selection belong to the edit inside it, while the
        // focus is reported for the box itself.
        QLineEdit* edit = qobject_cast<QComboBox*>(control) ? Combo(qPrintable(focused))->lineEdit()
                                                            : Edit(qPrintable(focused));
        // The window's focus, which the platform gives back as it activates it again.
        QCOMPARE(form->focusWidget(), control);
        QCOMPARE(edit->selectedText(), edit->text());
        // The wrong text is still there, so it can be corrected as well as typed over.
        QCOMPARE(edit->text(), text);
    }

    void graphAndSchemeOpen() {
        auto* graph = new TForm2(state, chooser, form.get());
        auto* scheme = new TForm3(state, form.get());
        // Tells the main window which windows its Graph and Scheme buttons open.
        form->Attach(graph, scheme);
        QTest::mouseClick(Button("Button6"), Qt::LeftButton);
        // The scheme needs no run, while Graph becomes available only once a run is in the set.
        QVERIFY(scheme->isVisible());
        SucceedRun();
        QTest::mouseClick(Button("Button2"), Qt::LeftButton);
        QTest::mouseClick(Button("Button3"), Qt::LeftButton);
        QVERIFY(graph->isVisible());
        // Neither waits: the main window still answers.
        QVERIFY(!QApplication::activeModalWidget());
    }

    // While a run goes on, nothing can change its inputs or the set, the log grows on screen,
    // and the run can be cancelled: it then ends its log with one line, shows no summary and
    // no message, leaves nothing to add, and the window is ready for the next run.
    void cancel_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape in the window") << QStringLiteral("window Escape");
        QTest::newRow("Cancel in the progress dialog") << QStringLiteral("dialog Cancel");
        QTest::newRow("Escape in the progress dialog") << QStringLiteral("dialog Escape");
    }

    void cancel() {
        QFETCH(QString, how);
        // Gives Save and Add their enabled state before the long run, so that the end can show
        // which of them the cancel takes back.
        SucceedRun();
        TBoxCloser closer;
        StartLongRun();
        QCOMPARE(Button("Button1")->text(), QStringLiteral("Идет расчет"));
        // Everything that could change the inputs, the language or the set is off during the run.
        // Scheme stays on, as it touches none of them.
        for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit5", "Edit6", "Edit7", "Edit8",
                                 "Edit9", "Edit10", "ComboBox1", "ComboBox2", "Button1", "Button2",
                                 "Button3", "Button4", "Button5", "Button7"})
            QVERIFY2(!Find(name)->isEnabled(), name);
        QVERIFY(Button("Button6")->isEnabled());
        ClickTab(1);
        // 19 lines with the inputs and five for the first accepted distance; more than that means
        // the log is shown as it grows.
        QTRY_VERIFY(Memo()->LineCount() > 19 + 5);

        if (how.startsWith(QStringLiteral("dialog"))) {
            QProgressDialog* dialog = nullptr;
            // The dialog does not have to be there at once, so the lookup itself is repeated until
            // it exists and is visible.
            QTRY_VERIFY(
                (dialog = form->findChild<QProgressDialog*>(QStringLiteral("RunProgress"))) &&
                dialog->isVisible());
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Идет расчет"));
            QTRY_VERIFY(dialog->labelText().contains(QStringLiteral("Пройдено расстояний: 0 %\n"
                                                                    "Принято режимов: ")));
            if (how.endsWith(QStringLiteral("Cancel")))
                QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
            else
                QTest::keyClick(dialog, Qt::Key_Escape);
        } else {
            QTest::keyClick(form.get(), Qt::Key_Escape);
        }
        WaitForRun();

        QVERIFY(closer.texts.isEmpty());
        // Uses the view's own line calls and does not split the whole text, as the log can be very
        // long by now.
        const std::size_t lines = Memo()->LineCount();
        QCOMPARE(Memo()->Line(lines - 1), QStringLiteral("Расчет прерван"));
        QCOMPARE(Memo()->Line(lines - 2), QString(26, QLatin1Char('=')));
        QCOMPARE(Grid()->rowCount(), 0);
        QCOMPARE(Button("Button1")->text(), QStringLiteral("Расчет"));
        QVERIFY(Button("Button1")->isEnabled());
        QVERIFY(!Button("Button2")->isEnabled());
        // The set is unchanged and the log can end in the middle of the solving, so Save keeps its
        // state while Add was switched off above.
        QVERIFY(Button("Button5")->isEnabled()); // as before the run
        QVERIFY(Edit("Edit8")->isEnabled());
        QVERIFY(Combo("ComboBox2")->isEnabled());
        QVERIFY(!form->findChild<QProgressDialog*>());

        // The other inputs of the long run stay, with a lower end of 0; an upper end of 150 in
        // place of 10^9 is what lets this run finish.
        Edit("Edit8")->setText(QStringLiteral("150"));
        QVERIFY(Solve().isEmpty());
        QCOMPARE(Grid()->rowCount(), 6);
        QVERIFY(Button("Button2")->isEnabled());
    }

    // A pipe no one reads makes a save wait. The window answers meanwhile, shows the wait with
    // Cancel, and a cancelled save says so and leaves the set unsaved; closing the window ends
    // such a wait too.
    void saveToAPipeWithoutAReaderCanBeCancelled() {
        SucceedRun();
        QTest::mouseClick(Button("Button2"), Qt::LeftButton);
        const QString pipe = Path(QStringLiteral("pipe"));
        // Opening a pipe for writing waits until someone opens it for reading, and nobody does
        // here, so the save hangs for certain and needs no large file.
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        chooser.answer = TSaveChoice{pipe, 0};
        {
            TBoxCloser closer;
            QTest::mouseClick(Button("Button5"), Qt::LeftButton);
            // The click has returned although the file cannot be opened yet: the waiting is done
            // on the worker thread.
            QVERIFY(Runner()->Running());
            QVERIFY(!Button("Button4")->isEnabled());
            QProgressDialog* progress = nullptr;
            // Waits up to ten seconds for the dialog, longer than the five that QTRY_VERIFY
            // allows.
            QVERIFY(QTest::qWaitFor(
                [&] {
                    progress = form->findChild<QProgressDialog*>(QStringLiteral("RunProgress"));
                    return progress && progress->isVisible();
                },
                10000));
            QCOMPARE(progress->labelText(),
                     QStringLiteral("Запись в файл %1…").arg(QDir::toNativeSeparators(pipe)));
            QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
            WaitForRun();
            QCOMPARE(closer.texts,
                     QStringList{QStringLiteral("Сохранение отменено: файл %1 оставлен как был.")
                                     .arg(QDir::toNativeSeparators(pipe))});
            // The user asked for the cancel, so it is reported as information and not as an error.
            QCOMPARE(closer.icons.value(0), QMessageBox::Information);
        }
        // Nothing was written, so closing the window still has to ask about the set.
        QVERIFY(state.SetUnsaved);
        QVERIFY(Button("Button4")->isEnabled());
        QVERIFY(Button("Button5")->isEnabled());

        TBoxCloser closer;
        closer.press = QStringLiteral("Сохранить…");
        // The answer is still the pipe. The first close starts a save that cannot finish and is
        // refused for the time being; the second one, during the save, stops it and goes through.
        QVERIFY(!form->close());
        QVERIFY(Runner()->Running());
        QVERIFY(form->close());
        QVERIFY(!Runner()->Running());
        QVERIFY(!form->isVisible());
    }

    // Closing the window stops the run and waits for its thread: nothing outlives the window.
    void closingDuringRun() {
        StartLongRun();
        // Unlike a save started by the close question, a running calculation does not hold the
        // window back: the first close is accepted.
        QVERIFY(form->close());
        QVERIFY(!Runner()->Running());
        QVERIFY(!form->isVisible());
        form.reset();
    }

    // The log view copies exactly the text selected, with line feeds between lines.
    void copyFromTheLog() {
        SucceedRun();
        QTest::mouseClick(Button("Button2"), Qt::LeftButton);
        ClickTab(1);
        TLogView* memo = Memo();
        // Shown scrolled to its end.
        QCOMPARE(memo->verticalScrollBar()->value(), memo->verticalScrollBar()->maximum());
        // The log must be longer than the view, or the scrolling checks would pass with nothing to
        // scroll.
        QVERIFY(memo->verticalScrollBar()->maximum() > 0);

        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
        // The run's own log serves as the expected text. Its CR LF become line feeds and the last
        // one is cut off, since the view has none after its last line.
        QString report = Q(quillmar::LogText(state.Takes[0]));
        report.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).chop(1);
        QCOMPARE(QApplication::clipboard()->text(), report);

        // Back to the first character, which is also where the selection below starts.
        QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(memo->verticalScrollBar()->value(), 0);
        QTest::keyClick(memo, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(memo, Qt::Key_End, Qt::ShiftModifier);
        QCOMPARE(memo->SelectedText(), Lines(report).mid(0, 2).join(QLatin1Char('\n')));
        QTest::keyClick(memo, Qt::Key_PageDown);
        QVERIFY(memo->verticalScrollBar()->value() > 0);
        QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(memo->verticalScrollBar()->value(), memo->verticalScrollBar()->maximum());

        // A drag with the mouse from the start of the first line shown into the next line.
        QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
        QWidget* area = memo->viewport();
        // The text starts four pixels down. With rows of 16 pixels the press is at y = 12, in the
        // middle of the first row, and the release at y = 28, in the middle of the second. The far
        // right end takes the second line to its end.
        const int rowHeight = memo->fontMetrics().height();
        QTest::mousePress(area, Qt::LeftButton, {}, {1, 4 + rowHeight / 2});
        QTest::mouseMove(area, {area->width() - 2, 4 + rowHeight * 3 / 2});
        QTest::mouseRelease(area, Qt::LeftButton, {}, {area->width() - 2, 4 + rowHeight * 3 / 2});
        QCOMPARE(memo->SelectedText(), Lines(report).mid(0, 2).join(QLatin1Char('\n')));

        // The right-click menu copies and selects the same, in the interface's language.
        const std::unique_ptr<QMenu> menu(memo->CreateContextMenu());
        const QList<QAction*> actions = menu->actions();
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions[0]->text(), QStringLiteral("Копировать"));
        QCOMPARE(actions[1]->text(), QStringLiteral("Выделить все"));
        // Emptied because the next check looks for text in the clipboard, and what an earlier copy
        // left there must not be able to satisfy it.
        QApplication::clipboard()->clear();
        actions[0]->trigger();
        QCOMPARE(QApplication::clipboard()->text(),
                 Lines(report).mid(0, 2).join(QLatin1Char('\n')));
        actions[1]->trigger();
        QCOMPARE(memo->SelectedText(), report);
    }

    // Moving about an empty log does nothing: before the first run, and after a run whose
    // fields did not convert while the set holds a run.
    void keysInAnEmptyLog() {
        // Sends each movement key plain, with Shift and with Ctrl, and then selects all. An empty
        // log has no line for the cursor to stand on, so the test is that nothing breaks and
        // nothing gets selected. It ends on the first tab, ready for the next call.
        const auto pressAll = [this] {
            ClickTab(1);
            TLogView* memo = Memo();
            QTest::mouseClick(memo->viewport(), Qt::LeftButton);
            for (Qt::KeyboardModifiers modifiers :
                 {Qt::KeyboardModifiers{}, Qt::KeyboardModifiers{Qt::ShiftModifier},
                  Qt::KeyboardModifiers{Qt::ControlModifier}})
                for (int key : {Qt::Key_End, Qt::Key_Right, Qt::Key_Left, Qt::Key_Up, Qt::Key_Down,
                                Qt::Key_Home, Qt::Key_PageUp, Qt::Key_PageDown})
                    QTest::keyClick(memo, Qt::Key(key), modifiers);
            QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
            QVERIFY(memo->SelectedText().isEmpty());
            ClickTab(0);
        };
        pressAll();
        SucceedRun();
        QTest::mouseClick(Button("Button2"), Qt::LeftButton);
        Edit("Edit3")->setText(QStringLiteral("five"));
        // The word in place of a number makes the run fail on conversion, which empties a log that
        // had lines before; a cursor or scroll place left from them would show up now.
        QCOMPARE(Solve().size(), 1);
        pressAll();
        // The failed run and the keys have not touched the set.
        QCOMPARE(state.Takes.size(), std::size_t{1});
    }
};

// Makes the QApplication that the tests need before initTestCase runs. The moc file is included
// because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(BrendixTest)
#include "BrendixTest.moc"
