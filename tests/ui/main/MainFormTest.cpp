// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as a form: its texts, places, size, tab order and the windows it opens.

#include "main/MainWindowFixture.h"

// Checks the main window through its controls' object names: texts, geometry, resizing, kept size,
// group box frames, focus order, grid clicks and the two further windows. The start-up tables each
// come as a pair, where the _data slot supplies rows and the slot of the same name checks one row.
// The fixture's init() builds a new state and window before each test and each row, so what one of
// them changes in the form does not reach the next. Tests that need results call SucceedRun()
// first, since several buttons are disabled until then. The numbers assume the 464 by 359 start-up
// size.
class MainFormTest : public TMainWindowFixture {
    Q_OBJECT

private slots:
    // The control's name serves as the row's tag as well as its data, so a failing row is reported
    // by the control it concerns. Names are plain ASCII and go through fromLatin1; the texts hold
    // Cyrillic, Δ, α and °, and need fromUtf8.
    void startUpTexts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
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
        // Looks the control up directly instead of with Find(), whose qFatal would end the whole
        // test program. Here a missing control fails its own row and the remaining rows still run.
        const auto* control = form->findChild<QWidget*>(name);
        QVERIFY(control);
        // TextOf() gives "<no text>" for a type it does not know, so rows that expect an empty
        // text cannot pass by accident on such a control.
        QCOMPARE(TextOf(control), text);
    }

    void startUpPlaces_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        // Geometry is relative to the parent widget, which is why Edit7 and Edit9 share one
        // rectangle: each is placed within its own group box. Likewise the grid and the log both
        // take {4, 24, 456, 123} inside the 464 by 151 tab control, leaving 4 at the sides and
        // bottom and 24 at the top.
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
        QCOMPARE(Find<QLabel>("Label15")->pos(), QPoint(15, 25));
        QCOMPARE(Find<QLabel>("Label21")->pos(), QPoint(278, 7));
        CheckCaptionsClear();
        for (const char* name : {"Edit1", "Edit6", "Edit7", "Edit10"})
            QVERIFY2(Edit(name)->alignment() & Qt::AlignRight, name);

        QVERIFY(Button("Button1")->isEnabled());
        // Button6 is enabled from the start because its window needs no run, while these four wait
        // for something to work on.
        for (const char* name : {"Button2", "Button3", "Button4", "Button5"})
            QVERIFY2(!Button(name)->isEnabled(), name);
        QVERIFY(Button("Button6")->isEnabled());
        QCOMPARE(Tabs()->currentIndex(), 0);
        QCOMPARE(Tabs()->tabText(0), QStringLiteral("Оптимальные режимы"));
        QCOMPARE(Tabs()->tabText(1), QStringLiteral("Ход решения"));
        // The grid is hidden although its tab is the current one: before a run neither page has
        // anything to show.
        QVERIFY(!Grid()->isVisible());
        QVERIFY(!Memo()->isVisible());
        QVERIFY(Memo()->PlainText().isEmpty());
        QVERIFY(state->Set.Takes().empty());
        QCOMPARE(state->LangIndex, 0);

        QStringList materials;
        for (int i = 0; i < Combo("ComboBox1")->count(); ++i)
            materials << Combo("ComboBox1")->itemText(i);
        QCOMPARE(materials.size(), 8);
        // Two entries carry the same text, so a material cannot be told by its name alone; the
        // index in the list has to be used.
        QCOMPARE(materials[3], materials[4]);
        QCOMPARE(Combo("ComboBox2")->count(), 2);
        QCOMPARE(Combo("ComboBox2")->itemText(1), QStringLiteral("English"));
        // Free text may be typed, yet without a completer it is not turned into a list entry, and
        // NoInsert keeps Return from adding it to the eight.
        QVERIFY(Combo("ComboBox1")->isEditable());
        QVERIFY(!Combo("ComboBox1")->completer());
        QCOMPARE(Combo("ComboBox1")->insertPolicy(), QComboBox::NoInsert);
    }

    // Made larger, the tab control and its pages take the room, the language box keeps to the
    // strip's right end with the ranges and Solve above it, the button bar to the bottom and
    // the set's buttons to its right end; the material box widens until its longest name shows
    // whole, the other fields stay. Never smaller than at start, and back at that size all is
    // as it was.
    void resizedWindow() {
        // Start-up geometry by object name. The pattern, letters followed by digits, takes the
        // form's own controls and passes over Qt's inner widgets, whose names do not look like
        // that.
        QMap<QString, QRect> start;
        for (const QWidget* control :
             form->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^[A-Za-z]+[0-9]+$"))))
            start[control->objectName()] = control->geometry();
        // The start-up rectangle shifted by dx, dy and then grown by dw, dh. For TabControl1, {0,
        // 181, 464, 151} with (0, 0, 236, 141) becomes {0, 181, 700, 292}.
        const auto movedBy = [&](const char* name, int dx, int dy, int dw, int dh) {
            const QRect was = start.value(QString::fromLatin1(name));
            return was.translated(dx, dy).adjusted(0, 0, dw, dh);
        };
        // 700 - 464 = 236 and 500 - 359 = 141, the two differences used in the comparisons below.
        form->resize(700, 500);
        // The resize may take effect only once events are processed, so this first comparison
        // retries; the plain ones after it rely on the layout being done by then.
        QTRY_COMPARE(Tabs()->geometry(), movedBy("TabControl1", 0, 0, 236, 141));
        QCOMPARE(Grid()->geometry(), movedBy("ValueListEditor1", 0, 0, 236, 141));
        QCOMPARE(Memo()->geometry(), movedBy("Memo1", 0, 0, 236, 141));
        QCOMPARE(Find("Panel1")->geometry(), movedBy("Panel1", 0, 141, 236, 0));
        for (const char* name :
             {"ComboBox2", "GroupBox1", "GroupBox2", "Button1", "Button2", "Button4", "Label21"})
            QCOMPARE(Find(name)->geometry(), movedBy(name, 236, 0, 0, 0));
        for (const char* name :
             {"Edit1", "Edit6", "Label11", "Edit8", "Button3", "Button5", "Button6"})
            QCOMPARE(Find(name)->geometry(), start.value(QString::fromLatin1(name)));
        auto* material = Combo("ComboBox1");
        // The gain in width depends on the font, so it is measured and only bounded: more than
        // nothing, less than the window's whole gain.
        const int wider = material->width() - start.value(QStringLiteral("ComboBox1")).width();
        QVERIFY2(wider > 0 && wider < 236, qPrintable(QString::number(wider)));
        QCOMPARE(material->geometry(), movedBy("ComboBox1", 0, 0, wider, 0));
        PickWithKeys(material, 7);
        QVERIFY(QFontMetrics(material->font()).horizontalAdvance(material->currentText()) <
                material->lineEdit()->width());

        // Both sides are below the minimum, so the window stops at 464 by 359. The material box
        // still holds entry 7 here, so its return to the old place does not depend on the entry
        // chosen.
        form->resize(300, 200);
        QTRY_COMPARE(form->size(), QSize(464, 359));
        for (auto place = start.cbegin(); place != start.cend(); ++place)
            QCOMPARE(Find(qPrintable(place.key()))->geometry(), place.value());
    }

    // A size kept is restored, within the window's minimum and its screen; nothing kept
    // leaves the start-up size.
    void sizeKeptBetweenSessions() {
        // An INI file in the fixture's temporary folder. It holds no size yet, so the first
        // RestoreSize() has nothing to apply.
        QSettings settings(config.filePath(QStringLiteral("sizes.ini")), QSettings::IniFormat);
        RestoreSize(form.get(), settings);
        QCOMPARE(form->size(), QSize(464, 359));
        form->resize(640, 480);
        QTRY_COMPARE(form->size(), QSize(640, 480));
        KeepSize(form.get(), settings);
        // Back to the start-up size first; otherwise the restore below would pass without doing
        // anything.
        form->resize(464, 359);
        QTRY_COMPARE(form->size(), QSize(464, 359));
        RestoreSize(form.get(), settings);
        QTRY_COMPARE(form->size(), QSize(640, 480));

        // Written straight under the key RestoreSize() reads. The window is 640 by 480 at this
        // point, so ending at the minimum shows that the value was read and then limited.
        settings.setValue(QStringLiteral("Form1/size"), QSize(100, 100));
        RestoreSize(form.get(), settings);
        QTRY_COMPARE(form->size(), QSize(464, 359));
        settings.setValue(QStringLiteral("Form1/size"), QSize(100000, 100000));
        RestoreSize(form.get(), settings);
        QTRY_COMPARE(form->size(), form->screen()->availableGeometry().size());
    }

    // A group box's caption sits on its frame's top line, which passes through the caption's
    // letters, well above the edits inside.
    void groupBoxCaptionsOnTheFrameLine() {
        for (const char* name : {"GroupBox1", "GroupBox2"}) {
            auto* box = Find<QGroupBox>(name);
            const QImage image = box->grab().toImage();
            const QColor background = box->palette().color(QPalette::Window);
            // The top line: the first row drawn all across the box's right quarter, where the
            // caption does not reach.
            int line = -1;
            // For a box 203 wide the columns tested are 152 to 198, which leaves out the frame's
            // right edge. If no row qualifies, line stays -1 and the comparison with the letters
            // fails.
            for (int y = 0; y < image.height() && line < 0; ++y) {
                bool drawn = true;
                for (int x = image.width() * 3 / 4; x < image.width() - 4; ++x)
                    drawn = drawn && image.pixelColor(x, y) != background;
                if (drawn)
                    line = y;
            }
            // The caption's letters: dark pixels above the controls inside.
            int controls = image.height();
            // The highest child sets the limit of the search for letters, so text in the labels
            // and edits is not mistaken for the caption. With Edit8 at 18, only rows above 18 are
            // looked at.
            for (const QWidget* control : box->findChildren<QWidget*>())
                controls = std::min(controls, control->y());
            // Starting values that cannot pass: if no dark pixel is found, top stays at the image
            // height and the check below fails.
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
            // Edit8 and Edit10 sit at 18, so the frame line may be no lower than row 8.
            for (const QLineEdit* edit : box->findChildren<QLineEdit*>())
                QVERIFY2(edit->y() >= line + 10, name);
        }
    }

    void tabOrder() {
        // The window's own controls; Qt's inner parts of them keep their own order.
        const QRegularExpression ownControl(QStringLiteral("^[A-Za-z]+[0-9]+$"));
        QStringList order;
        QWidget* w = Edit("Edit1");
        // The focus chain is a ring, so the walk ends on coming back to Edit1; testing at the end
        // lets Edit1 itself be recorded first. Disabled and hidden controls are in the chain too,
        // hence Memo1 and Button2 are expected although the Tab key would skip them at start-up.
        do {
            if (w->focusPolicy() & Qt::TabFocus && ownControl.match(w->objectName()).hasMatch())
                order << w->objectName();
            w = w->nextInFocusChain();
        } while (w != Edit("Edit1"));
        const QStringList expected = {
            "Edit1",   "Edit2",   "Edit3",   "Edit5",       "Edit6",     "Edit7",    "Edit8",
            "Edit9",   "Edit10",  "Button1", "TabControl1", "Memo1",     "Button2",  "Button3",
            "Button4", "Button5", "Button6", "Button7",     "ComboBox1", "ComboBox2"};
        QCOMPARE(order, expected);
        // The grid's name fits the pattern, so it is its focus policy alone that keeps it out of
        // the list.
        QVERIFY(!(Grid()->focusPolicy() & Qt::TabFocus));
    }

    void keyColumn() {
        SucceedRun();
        QWidget* viewport = Grid()->viewport();
        // The left edge of the value column, which is the border being dragged. The press lands in
        // the grid's body, not in a header.
        const int line = Grid()->columnViewportPosition(1);
        QTest::mousePress(viewport, Qt::LeftButton, {}, {line, 5});
        // Built by hand so that the move carries the left button as held down, which makes it part
        // of a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(line + 40, 5),
                         viewport->mapToGlobal(QPointF(line + 40, 5)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, {line + 40, 5});
        // With the border following the pointer one for one, 142 + 40 = 182.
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
        // The whole list is compared, so the key cell of that row must not be selected along with
        // the value.
        QCOMPARE(Grid()->selectedItems(), QList<QTableWidgetItem*>{Grid()->item(2, 1)});
    }

    void escapeClosesGraphAndScheme() {
        // Attach() is not called: the windows are shown directly, which tests Escape apart from
        // the buttons that open them.
        auto* graph = new TForm2(*state, chooser, form.get());
        auto* scheme = new TForm3(*state, form.get());
        for (QWidget* window : {static_cast<QWidget*>(graph), static_cast<QWidget*>(scheme)}) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QTest::keyClick(window, Qt::Key_Escape);
            QVERIFY(!window->isVisible());
        }
        QVERIFY(form->isVisible());
    }

    void graphAndSchemeOpen() {
        auto* graph = new TForm2(*state, chooser, form.get());
        auto* scheme = new TForm3(*state, form.get());
        // Has to come before the clicks, as it gives the form the windows that Button6 and Button3
        // show.
        form->Attach(graph, scheme);
        QTest::mouseClick(Button("Button6"), Qt::LeftButton);
        QVERIFY(scheme->isVisible());
        // Button2 and Button3 start disabled and a click on a disabled button does nothing, so the
        // run comes first, then adding it to the set, then the graph.
        SucceedRun();
        QTest::mouseClick(Button("Button2"), Qt::LeftButton);
        QTest::mouseClick(Button("Button3"), Qt::LeftButton);
        QVERIFY(graph->isVisible());
        // Neither waits: the main window still answers.
        QVERIFY(!QApplication::activeModalWidget());
    }
};

// Supplies main() with a QApplication and runs the slots. The .moc include below is needed because
// a class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(MainFormTest)
#include "MainFormTest.moc"
