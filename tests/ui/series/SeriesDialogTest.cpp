// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the series dialog from the main window's Series button, as a user would.

#include <memory>

#include <QAbstractAxis>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "Fixtures.h"
#include "UiTestSupport.h"
#include "app/AppLook.h"
#include "app/AppState.h"
#include "app/QtText.h"
#include "graph/UGraph.h"
#include "main/Brendix.h"
#include "results/GraphValues.h"
#include "results/SetFile.h"
#include "scheme/UShema.h"
#include "series/SeriesDialog.h"
#include "tables/Ulangs.h"

namespace {

const std::vector<quillmar::TLang> Langs = quillmar::FillLangs();

} // namespace

class SeriesDialogTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TAppState> state;
    TScriptedChooser chooser;
    std::unique_ptr<TForm1> form;
    TForm2* graph = nullptr;

    template <typename T = QWidget> T* Find(QWidget* parent, const char* name) const {
        auto* widget = parent->findChild<T*>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    QPushButton* Button(const char* name) const { return Find<QPushButton>(form.get(), name); }
    TSeriesDialog* Dialog() const { return Find<TSeriesDialog>(form.get(), "SeriesDialog"); }

    // The main window's fields: 100 mm by 200 mm, a 5 mm nozzle, 100 rpm, 0.5 mm of coating.
    void FillWorkpiece(const QString& nozzle = QStringLiteral("5")) {
        const std::pair<const char*, QString> fields[] = {{"Edit1", "100"},
                                                          {"Edit2", "200"},
                                                          {"Edit3", nozzle},
                                                          {"Edit5", "100"},
                                                          {"Edit6", "0.5"}};
        for (const auto& [name, text] : fields)
            Find<QLineEdit>(form.get(), name)->setText(text);
    }

    // Opens the dialog and starts a series.
    void StartSeries(int quantity, const QString& from, const QString& to, const QString& step) {
        QTest::mouseClick(Button("Button7"), Qt::LeftButton);
        TSeriesDialog* dialog = Dialog();
        if (!dialog->isVisible())
            qFatal("the dialog did not open");
        Find<QComboBox>(dialog, "ComboBox1")->setCurrentIndex(quantity);
        Find<QLineEdit>(dialog, "Edit1")->setText(from);
        Find<QLineEdit>(dialog, "Edit2")->setText(to);
        Find<QLineEdit>(dialog, "Edit3")->setText(step);
        QTest::mouseClick(Find<QPushButton>(dialog, "Button1"), Qt::LeftButton);
    }

    // The main window's Series button is held while a series goes on.
    bool SeriesEnded() const { return Button("Button7")->isEnabled(); }

    // Runs a series to its end; returns the texts of the message boxes it showed.
    QStringList RunSeries(int quantity, const QString& from, const QString& to,
                          const QString& step) {
        TBoxCloser closer;
        StartSeries(quantity, from, to, step);
        if (!QTest::qWaitFor([this] { return SeriesEnded(); }, 60'000))
            qFatal("the series did not end");
        QApplication::processEvents();
        return closer.texts;
    }

    QString Summary() const { return Find<QPlainTextEdit>(Dialog(), "Memo1")->toPlainText(); }

private slots:
    void initTestCase() { InstallAppLook(*qApp); }

    void init() {
        state = std::make_unique<TAppState>();
        form = std::make_unique<TForm1>(*state, chooser);
        graph = new TForm2(*state, chooser, form.get());
        form->Attach(graph, new TForm3(*state, form.get()));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void cleanup() { form.reset(); }

    // Beside Scheme, clear of the set's label in both languages, its caption whole.
    void buttonPlace() {
        QPushButton* series = Button("Button7");
        QCOMPARE(series->geometry(), QRect(231, 1, 45, 25));
        QVERIFY(series->isEnabled());
        for (int lang : {1, 0}) {
            auto* languages = Find<QComboBox>(form.get(), "ComboBox2");
            languages->setFocus();
            QTest::keyClick(languages, lang == 1 ? Qt::Key_Down : Qt::Key_Up);
            QCOMPARE(
                series->text(),
                Q(Langs[static_cast<std::size_t>(lang)].Series[quillmar::TSeriesText::Button]));
            QVERIFY(series->fontMetrics().horizontalAdvance(series->text()) + 8 <= series->width());
            QVERIFY(Button("Button6")->geometry().right() < series->x());
            QVERIFY(series->geometry().right() < Find<QLabel>(form.get(), "Label21")->x());
        }
    }

    // Each field and button tells what it is; from, to and step in the unit of the quantity
    // chosen, as the list writes it, and how numbers are typed. Changing the language while
    // the dialog is open changes them, with the dialog's other texts.
    void tooltipsFollowTheQuantityAndTheLanguage() {
        QTest::mouseClick(Button("Button7"), Qt::LeftButton);
        TSeriesDialog* dialog = Dialog();
        auto* quantity = Find<QComboBox>(dialog, "ComboBox1");
        auto* languages = Find<QComboBox>(form.get(), "ComboBox2");
        for (const int lang : {0, 1}) {
            quantity->setCurrentIndex(3);
            languages->setFocus();
            QTest::keyClick(languages, lang == 1 ? Qt::Key_Down : Qt::Key_Up);
            const quillmar::TLang& l = Langs[static_cast<std::size_t>(lang)];
            QCOMPARE(dialog->windowTitle(), Q(l.Series[quillmar::TSeriesText::Title]));
            QCOMPARE(quantity->currentIndex(), 3);
            const QList<QWidget*> controls = FieldsAndButtons(dialog);
            QCOMPARE(controls.size(), 6);
            for (const QWidget* control : controls)
                QVERIFY2(TipFromTable(control->toolTip(), l.SeriesTips),
                         qPrintable(control->objectName()));
            for (int q = 0; q < quantity->count(); ++q) {
                quantity->setCurrentIndex(q);
                const QString unit = quantity->currentText().section(QStringLiteral(", "), -1);
                for (const char* name : {"Edit1", "Edit2", "Edit3"}) {
                    const QString tip = Find<QLineEdit>(dialog, name)->toolTip();
                    QVERIFY2(Squeezed(tip).contains(',' + Squeezed(unit)), qPrintable(tip));
                    QVERIFY(TipOfNumber(tip, l.Tips[quillmar::TMainTip::NumberLine]));
                }
            }
        }
    }

    void fillsTheSetAndOpensTheGraphOnTheItem() {
        FillWorkpiece();
        QVERIFY(RunSeries(0, QStringLiteral("0"), QStringLiteral("100"), QStringLiteral("50"))
                    .isEmpty());
        QCOMPARE(state->Set.Takes().size(), std::size_t{2});
        QCOMPARE(state->Set.Takes()[0].n, 50.0);
        QCOMPARE(state->Set.Takes()[1].n, 100.0);
        QVERIFY(
            Q(quillmar::LogText(state->Set.Takes()[1])).contains(QStringLiteral("= 100 об/мин")));
        QCOMPARE(Summary(), QStringLiteral("Добавлено расчетов: 2\nНе выполнены:\n"
                                           "0: Произошла неизвестная ошибка"));
        // The button states after Add, and the graph on n.
        QVERIFY(!Button("Button2")->isEnabled());
        for (const char* name : {"Button3", "Button4", "Button5", "Button7"})
            QVERIFY2(Button(name)->isEnabled(), name);
        QVERIFY(graph->isVisible());
        QCOMPARE(Find<QComboBox>(graph, "ComboBox1")->currentIndex(), 5);
        // Opened again from the main window, it starts on item 0 as ever.
        graph->hide();
        QTest::mouseClick(Button("Button3"), Qt::LeftButton);
        QCOMPARE(Find<QComboBox>(graph, "ComboBox1")->currentIndex(), 0);

        // A series over D opens the graph on D, with the result that spread most over the series
        // on Y.
        graph->hide();
        QVERIFY(RunSeries(2, QStringLiteral("100"), QStringLiteral("120"), QStringLiteral("10"))
                    .isEmpty());
        QCOMPARE(state->Set.Takes().size(), std::size_t{5});
        QVERIFY(graph->isVisible());
        QCOMPARE(Find<QComboBox>(graph, "ComboBox1")->currentIndex(), 7);
        QCOMPARE(Find<QComboBox>(graph, "ComboBox2")->currentIndex(),
                 quillmar::MostVaryingValue(state->Set.Takes(), state->Set.Takes().back().Group));

        // Each series is a group of its own named by what it varied, as typed values make it;
        // the graph draws one line for each, named in its legend.
        const auto& groups = state->Set.Groups();
        QCOMPARE(groups.size(), std::size_t{3});
        QCOMPARE(groups[1].series, std::string("n 0…100 / 50"));
        QCOMPARE(groups[2].series, std::string("D 100…120 / 10"));
        std::vector<std::size_t> groupOf;
        for (const quillmar::TTakes& take : state->Set.Takes())
            groupOf.push_back(take.Group);
        QCOMPARE(groupOf, (std::vector<std::size_t>{1, 1, 2, 2, 2}));
        QStringList legend;
        for (const QAbstractSeries* series : Find<QChartView>(graph, "Chart1")->chart()->series())
            if (series->objectName() == QLatin1String("GroupLegend"))
                legend << series->name();
        QCOMPARE(legend, (QStringList{"n 0…100 / 50", "D 100…120 / 10"}));
    }

    // With the dialog still open after a series over n, the graph it opened answers at once:
    // its lists redraw and Save asks for a file. Y is a result the search moved, not V2,
    // which only follows n.
    void graphIsUsableWhileTheDialogIsOpen() {
        FillWorkpiece();
        QVERIFY(RunSeries(0, QStringLiteral("50"), QStringLiteral("150"), QStringLiteral("10"))
                    .isEmpty());
        QCOMPARE(state->Set.Takes().size(), std::size_t{11});
        QVERIFY(Dialog()->isVisible());
        QVERIFY(graph->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        auto* yBox = Find<QComboBox>(graph, "ComboBox2");
        QVERIFY2(yBox->currentIndex() == 2 || yBox->currentIndex() == 3,
                 qPrintable(yBox->currentText()));

        auto* chart = Find<QChartView>(graph, "Chart1")->chart();
        const QString yTitle = chart->axes(Qt::Vertical).constFirst()->titleText();
        yBox->setFocus();
        QTest::keyClick(yBox, Qt::Key_Down);
        QVERIFY(chart->axes(Qt::Vertical).constFirst()->titleText() != yTitle);
        QTest::mouseClick(Find<QPushButton>(graph, "Button1"), Qt::LeftButton);
        QCOMPARE(chooser.requests.size(), std::size_t{1});
    }

    // Cancel keeps the runs added so far, and the dialog says the series was cancelled.
    void cancelKeepsWhatWasAdded_data() {
        QTest::addColumn<QString>("how");
        for (const char* how : {"Escape", "closing the dialog", "progress Cancel"})
            QTest::newRow(how) << QString::fromLatin1(how);
    }

    void cancelKeepsWhatWasAdded() {
        QFETCH(QString, how);
        const bool byClosing = how == QStringLiteral("closing the dialog");
        FillWorkpiece();
        // Distances up to 1500 mm make each run some twenty times longer, so that on any
        // machine the series outlasts the half second before its progress shows.
        Find<QLineEdit>(form.get(), "Edit8")->setText(QStringLiteral("1500"));
        StartSeries(0, QStringLiteral("1"), QStringLiteral("10000"), QStringLiteral("1"));
        QVERIFY(!SeriesEnded());
        QVERIFY(!Find<QPushButton>(Dialog(), "Button1")->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!state->Set.Takes().empty(), 30'000);
        if (byClosing) {
            Dialog()->close();
        } else if (how == QStringLiteral("Escape")) {
            QTest::keyClick(Dialog(), Qt::Key_Escape);
        } else {
            // Shown after half a second, with the series' own texts.
            QProgressDialog* progress = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT(
                (progress = Dialog()->findChild<QProgressDialog*>(QStringLiteral("RunProgress"))),
                30'000);
            QCOMPARE(progress->windowTitle(), Q(Langs[0].Series[quillmar::TSeriesText::Title]));
            QTRY_VERIFY(progress->labelText().startsWith(QStringLiteral("Пройдено значений: ")));
            QVERIFY(progress->labelText().contains(QStringLiteral("\nДобавлено расчетов: ")));
            QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
        }
        QTRY_VERIFY_WITH_TIMEOUT(SeriesEnded(), 30'000);

        const std::size_t added = state->Set.Takes().size();
        QVERIFY(added > 0 && added < 10000);
        QCOMPARE(state->Set.Takes().back().n, static_cast<double>(added));
        QCOMPARE(Summary(), QStringLiteral("Добавлено расчетов: %1\nСерия прервана").arg(added));
        QCOMPARE(Dialog()->isVisible(), !byClosing);
        QVERIFY(Button("Button3")->isEnabled());
        QVERIFY(Find<QPushButton>(Dialog(), "Button1")->isEnabled());
    }

    void refusedValuesAndFields() {
        FillWorkpiece();
        const auto& ru = Langs[0];
        QCOMPARE(RunSeries(0, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0")),
                 QStringList{Q(ru.Series[quillmar::TSeriesText::ZeroStep])});
        QCOMPARE(RunSeries(0, QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1")),
                 QStringList{Q(ru.Series[quillmar::TSeriesText::WrongSign])});
        QCOMPARE(RunSeries(0, QStringLiteral("0"), QStringLiteral("1e4"), QStringLiteral("1")),
                 QStringList{Q(ru.Series[quillmar::TSeriesText::TooMany])});
        QCOMPARE(RunSeries(0, QStringLiteral("1,5.0"), QStringLiteral("2"), QStringLiteral("1")),
                 QStringList{Q(ru.Errors[quillmar::TError::Conversion])});
        FillWorkpiece(QString());
        QCOMPARE(RunSeries(0, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1")),
                 QStringList{Q(ru.Errors[quillmar::TError::Conversion])});
        QVERIFY(state->Set.Takes().empty());
        QVERIFY(!Button("Button3")->isEnabled());
    }

    // Reading a set file holds the series as it holds Solve: a series started meanwhile would
    // add runs that the file's then replace.
    void seriesHeldWhileASetFileIsRead() {
        FillWorkpiece();
        RunSeries(0, QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("50"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Set.quillmar"));
        QVERIFY(!quillmar::SaveSetFile(FsPath(path), state->Set.Contents(), {}));
        QTest::mouseClick(Button("Button4"), Qt::LeftButton);

        form->OpenSetFile(path);
        QVERIFY(!Dialog()->isEnabled());
        QVERIFY(!Find<QPushButton>(Dialog(), "Button1")->isEnabled());
        QTRY_COMPARE(state->Set.Size(), std::size_t{2});
        QTRY_VERIFY(Dialog()->isEnabled());
        QVERIFY(Find<QPushButton>(Dialog(), "Button1")->isEnabled());
    }
};

QTEST_MAIN(SeriesDialogTest)
#include "SeriesDialogTest.moc"
