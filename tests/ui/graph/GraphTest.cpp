/*
 * Drives the graph window TForm2 the way a user would and checks what it draws, says and saves.
 * The window reads the fixture's TAppState and asks the scripted chooser for a file name, so a
 * test edits those two, then shows the window or picks an item, because a redraw happens at those
 * moments and not when the state changes. Results are read back from widgets, series, axes and
 * marks found by object name, or from files in a temporary folder. Saving runs on a worker, so a
 * test must wait for the runner before reading the file. Mark placement is also tested directly
 * through PlaceMarks.
 */
#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

#include <QApplication>
#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QImageReader>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QPushButton>
#include <QScatterSeries>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <QtEndian>
#include <QtTest>

#include "CrowdedRuns.h"
#include "Fixtures.h"
#include "UiTestSupport.h"
#include "app/AppLook.h"
#include "app/AppState.h"
#include "document/FileChooser.h"
#include "graph/ChartMarks.h"
#include "graph/MarkPlacement.h"
#include "graph/UGraph.h"
#include "tasks/Runner.h"

using quillmar::TTakes;

namespace {

// Three runs whose quantities each come in a different order, with n repeating, so that
// every item sorts them its own way and equal x keep their set order.
std::vector<TTakes> ThreeRuns() {
    // The arguments are V1, V2, V3, n, α, h and thickness, as the expected points of the first
    // test show. Changing a number here changes the expected order, marks and axis labels in many
    // tests below.
    return {Take(3.0, 20.5, 0.2, 1200, 45, 150, 0.5),
            Take(1.0, 40.25, 0.1, 600, 30, 75, 1234.56789),
            Take(2.0, 10.0, 0.3, 600, 60, 100, 0.25)};
}

// Whether any part of the segment lies in the closed rectangle, by halving the segment down to
// a hundredth of a pixel: simple enough to trust over the placement's own test.
bool ArrowCrosses(const QLineF& arrow, const QRectF& box) {
    // The constructor takes the two points as top left and bottom right, so an arrow running up or
    // left has a negative size until it is normalized.
    const QRectF reach = QRectF(arrow.p1(), arrow.p2()).normalized();
    // The padding matters for level and upright arrows: their rectangle has no height or width,
    // and QRectF::intersects returns false for such a rectangle. This early exit also keeps the
    // recursion cheap, since halves away from the box stop at once.
    if (!reach.adjusted(-0.01, -0.01, 0.01, 0.01).intersects(box))
        return false;
    if (box.contains(arrow.p1()) || box.contains(arrow.p2()))
        return true;
    // A piece this short with both ends outside counts as a miss. An arrow of 400 pixels gets
    // there after 16 halvings, as 400 / 65536 is about 0.006.
    if (arrow.length() < 0.01)
        return false;
    const QPointF middle = arrow.pointAt(0.5);
    // Both halves include the middle point, so no part of the arrow falls between them.
    return ArrowCrosses({arrow.p1(), middle}, box) || ArrowCrosses({middle, arrow.p2()}, box);
}

} // namespace

class GraphTest : public QObject {
    Q_OBJECT

private:
    // The window keeps using this object after it is built, so edits made by a test reach it at
    // the next redraw.
    TAppState state;
    // Records each request and replies with its answer field; while that is unset, the reply
    // counts as a cancel.
    TScriptedChooser chooser;
    // Stands in for the main window. It owns the form, so deleting it deletes the form as well.
    QWidget* owner = nullptr;
    TForm2* form = nullptr;
    // Replacing the pointer removes the previous folder with its files, so a test starts with an
    // empty one.
    std::unique_ptr<QTemporaryDir> dir;

    // Searches the whole tree below the form by type and object name, which finds actions and the
    // runner as well as widgets. A missing child ends the run through qFatal, since a caller would
    // otherwise use a null pointer.
    template <typename T> T* Child(const char* name) {
        auto* child = form->findChild<T*>(QString::fromLatin1(name));
        if (!child)
            qFatal("no %s", name);
        return child;
    }
    QChart* Chart() { return Child<QChartView>("Chart1")->chart(); }
    // The cast is unchecked, so the name must belong to a line or scatter series. The function
    // needs no return after the loop because qFatal does not come back.
    QXYSeries* Series(const char* name) {
        for (QAbstractSeries* s : Chart()->series())
            if (s->objectName() == QLatin1String(name))
                return static_cast<QXYSeries*>(s);
        qFatal("no series %s", name);
    }
    // Takes the first axis of that orientation and relies on it being a category axis; the cast
    // does not check.
    QCategoryAxis* Axis(Qt::Orientation orientation) {
        return static_cast<QCategoryAxis*>(Chart()->axes(orientation).constFirst());
    }
    // The marks are a graphics item in the chart's scene, not a series, so the scene is searched.
    // Plain items give null from toGraphicsObject and are skipped, as they have no object name.
    TChartMarks* Marks() {
        for (QGraphicsItem* item : Chart()->scene()->items())
            if (QGraphicsObject* object = item->toGraphicsObject())
                if (object->objectName() == QLatin1String("Series1Marks"))
                    return static_cast<TChartMarks*>(object);
        qFatal("no marks");
    }
    // As the user picks an item from the dependency box.
    void Choose(int item) {
        auto* box = Child<QComboBox>("ComboBox1");
        // Setting the index from code does not emit activated, which QComboBox keeps for choices
        // by the user. The signal is therefore emitted by hand, also when the index stays the
        // same.
        box->setCurrentIndex(item);
        emit box->activated(item);
    }
    void Show() {
        form->show();
        // Positions and pixels are read right after this, so the window has to be on the screen
        // with its layout done.
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }
    // The cursor moved over the widget; sent straight to it, as the offscreen platform hands a
    // moved cursor to whichever window it finds first.
    static void Hover(QWidget* widget, const QPoint& at) {
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
    // Saves as the user does, by the button or the menu, and waits for the write, which runs
    // on the window's worker thread.
    void SavePicture(bool fromMenu = false) {
        if (fromMenu)
            Child<QAction>("N1")->trigger();
        else
            Child<QPushButton>("Button1")->click();
        // qWaitFor keeps handling events while it waits, so what the worker posts to the window's
        // thread is delivered. It gives up after 30 seconds.
        QVERIFY(QTest::qWaitFor([this] { return !Child<TRunner>("Runner")->Running(); }, 30000));
    }
    // A file that cannot be opened gives an empty array, so a missing picture fails the caller's
    // check of the contents.
    QByteArray Saved(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    // QtTest calls this before each test function and again before each data row, so no row sees
    // the runs, language or files of another. State and chooser are reset before the form is
    // built, because its constructor receives them.
    void init() {
        state = TAppState();
        state.Langs = quillmar::FillLangs();
        state.Takes = ThreeRuns();
        chooser = TScriptedChooser();
        dir = std::make_unique<QTemporaryDir>();
        owner = new QWidget;
        // A fixed place on the screen gives the centring test something to measure against.
        owner->setGeometry(150, 120, 700, 520);
        owner->show();
        form = new TForm2(state, chooser, owner);
    }
    // Deleting the owner takes the form with it, so the form must not be deleted separately. Both
    // pointers are cleared because they would otherwise dangle until the next init.
    void cleanup() {
        delete owner;
        owner = nullptr;
        form = nullptr;
    }

    // Points and marks are listed in drawing order, by ascending x. The role column counts just
    // for the row whose colour is invalid; the others carry -1.
    void eachItemPlotsTheSetInAscendingX_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QList<QPointF>>("points");
        QTest::addColumn<QStringList>("marks");
        QTest::addColumn<QColor>("colour"); // invalid: the palette role below
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("bottomTitle");

        // Thicknesses of runs 1 to 3 and their mark texts: four decimals at most, thousands
        // grouped and a blank at the end, so 1234.56789 reads "1,234.5679 ".
        const double d1 = 0.5, d2 = 1234.56789, d3 = 0.25;
        const QString v1 = "0.5 ", v2 = "1,234.5679 ", v3 = "0.25 ";
        const QColor fuchsia(0xFF, 0, 0xFF), green(0, 0x80, 0), blue(0, 0, 0xFF);
        // These marks carry no run number, as x already is that number.
        QTest::newRow("0: run number") << 0 << QList<QPointF>{{1, d1}, {2, d2}, {3, d3}}
                                       << QStringList{v1, v2, v3} << fuchsia << -1 << "Расчет, №";
        // V1 is 3, 1 and 2 for runs 1 to 3, so ascending x visits runs 2, 3 and 1, and the
        // thicknesses follow as d2, d3, d1.
        QTest::newRow("1: V1") << 1 << QList<QPointF>{{1, d2}, {2, d3}, {3, d1}}
                               << QStringList{"№2: " + v2, "№3: " + v3, "№1: " + v1} << fuchsia
                               << -1 << "Скорость V1, м/мин";
        QTest::newRow("2: V2") << 2 << QList<QPointF>{{10, d3}, {20.5, d1}, {40.25, d2}}
                               << QStringList{"№3: " + v3, "№1: " + v1, "№2: " + v2} << green << -1
                               << "Скорость V2, м/мин";
        QTest::newRow("3: V3") << 3 << QList<QPointF>{{0.1, d2}, {0.2, d1}, {0.3, d3}}
                               << QStringList{"№2: " + v2, "№1: " + v1, "№3: " + v3} << blue << -1
                               << "Скорость V3, м/мин";
        QTest::newRow("4: h") << 4 << QList<QPointF>{{75, d2}, {100, d3}, {150, d1}}
                              << QStringList{"№2: " + v2, "№3: " + v3, "№1: " + v1} << QColor()
                              << int(QPalette::Highlight) << "Расстояние до детали h, мм";
        // Runs 2 and 3 both have n = 600 and must stay in that order ahead of run 1 with 1200. A
        // sort that is not stable could swap them.
        QTest::newRow("5: n, equal x keep set order")
            << 5
            << QList<QPointF>{{600, d2}, {600, d3}, {1200, d1}}
            // No hot-track colour of the platform's own: the usual one, not the blue of 3 and 6.
            << QStringList{"№2: " + v2, "№3: " + v3, "№1: " + v1} << QColor(0, 102, 204) << -1
            << "Скорость вращения детали n, об/мин";
        QTest::newRow("6: alpha") << 6 << QList<QPointF>{{30, d2}, {45, d1}, {60, d3}}
                                  << QStringList{"№2: " + v2, "№1: " + v1, "№3: " + v3} << blue
                                  << -1 << "Угол распыления α°";
    }
    void eachItemPlotsTheSetInAscendingX() {
        QFETCH(int, item);
        QFETCH(QList<QPointF>, points);
        QFETCH(QStringList, marks);
        QFETCH(QColor, colour);
        QFETCH(int, role);
        QFETCH(QString, bottomTitle);
        // The role is turned into a colour here and not in the data function, which QtTest runs
        // before init has built the form.
        if (!colour.isValid())
            colour = form->palette().color(QPalette::ColorRole(role));

        Show();
        Choose(item);
        QCOMPARE(Series("Series1")->points(), points);
        // The line and the diamonds are two series over the same points, so both must be refilled
        // on a redraw.
        QXYSeries* pointer = Series("Series1Pointer");
        QCOMPARE(pointer->points(), points);
        QCOMPARE(pointer->color(), colour);
        QCOMPARE(Marks()->Texts(), marks);
        QCOMPARE(Axis(Qt::Horizontal)->titleText(), bottomTitle);
        QCOMPARE(Axis(Qt::Vertical)->titleText(), QString("Толщина покрытия Δ, мм"));
        QCOMPARE(Chart()->title(), QString("График зависимости"));
    }

    // With thickness on the Y axis, each item draws the very picture it drew before the Y
    // axis could be chosen, pixel for pixel.
    void thicknessPicturesAreUnchanged() {
        Show();
        for (int item = 0; item < 7; ++item) {
            Choose(item);
            // Both images are brought to one pixel format before they are compared, since QImage's
            // comparison takes the format into account.
            const QImage shown =
                Child<QChartView>("Chart1")->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QString path = QString(QUILLMAR_UI_TEST_DATA "/graph-item-%1.png").arg(item);
            const QImage reference(path);
            // A reference that fails to load is reported by its path, apart from a picture that
            // differs.
            QVERIFY2(!reference.isNull(), qPrintable(path));
            QVERIFY2(shown == reference.convertToFormat(QImage::Format_RGB32),
                     qPrintable(QString::number(item)));
        }
    }

    void hotTrackColourOfThePlatformWins() {
        // palette() hands out a copy, so the changed palette has to be set back on the form. This
        // comes before the redraw that picks the colour; without a Link colour set, item 5 gets
        // (0, 102, 204), as the first test expects.
        QPalette palette = form->palette();
        palette.setColor(QPalette::Link, QColor(0, 120, 215));
        form->setPalette(palette);
        Show();
        Choose(5);
        QCOMPARE(Series("Series1Pointer")->color(), QColor(0, 120, 215));
    }

    void lineDiamondsAndAxisLabels() {
        Show();
        auto* line = static_cast<QLineSeries*>(Series("Series1"));
        QCOMPARE(line->pen().color(), QColor(0x99, 0x99, 0xFF));
        QCOMPARE(line->pen().widthF(), 2.0);
        auto* pointer = static_cast<QScatterSeries*>(Series("Series1Pointer"));
        QCOMPARE(pointer->markerShape(), QScatterSeries::MarkerShapeRotatedRectangle);
        QVERIFY(!Chart()->legend()->isVisible());
        // Thickness labels start at the smallest thickness itself and group thousands.
        const QStringList left = Axis(Qt::Vertical)->categoriesLabels();
        QCOMPARE(left.constFirst(), QString("0.25"));
        // The label is the smallest thickness plus a thousand, 0.25 + 1000, so the steps are
        // counted from 0.25 and not from zero.
        QVERIFY2(left.contains("1,000.25"), qPrintable(left.join(" | ")));
    }

    void marksStayAtTheirPoints() {
        Show();
        for (int item = 0; item < 7; ++item) {
            Choose(item);
            // Lets the redraw settle before the margins change, so that the marks first have a
            // place to be moved from.
            QApplication::processEvents();
            // Moving the plot area must carry the marks along.
            Chart()->setMargins(item % 2 ? QMargins(30, 20, 30, 20) : QMargins(6, 4, 14, 4));
            // The new margins take effect when the chart is laid out again, which needs the event
            // loop. Odd and even items use different margins, so the plot area moves on each pass.
            QApplication::processEvents();
            const QList<QPointF> points = Series("Series1")->points();
            const QList<QLineF> arrows = Marks()->Arrows();
            QCOMPARE(arrows.size(), points.size());
            for (int i = 0; i < points.size(); ++i) {
                // Asks the chart for the point's position after the move. An arrow's first end
                // must lie there within half a pixel, counting both directions together.
                const QPointF at = Chart()->mapToPosition(points[i], Series("Series1"));
                QVERIFY2((arrows[i].p1() - at).manhattanLength() < 0.5,
                         qPrintable(QString::number(item)));
            }
        }
    }

    // Crowded sets of each size on every item: marks inside the plot, apart, no arrow through
    // another mark, and near their points. The figures go to the test's output.
    void marksOfCrowdedSetsStayReadable() {
        Show();
        QStringList figures;
        qreal farthest = 0, widestMean = 0; // in plot widths
        for (const int size : {1, 4, 13, 20}) {
            // The set is replaced while the window is open; the Choose in the loop below brings it
            // into the chart.
            state.Takes = CrowdedRuns(size);
            for (int item = 0; item < 7; ++item) {
                Choose(item);
                const QString where = QString("%1 runs, item %2").arg(size).arg(item);
                const QRectF plot = Chart()->plotArea();
                const QList<QRectF> boxes = Marks()->Boxes();
                const QList<QLineF> arrows = Marks()->Arrows();
                QCOMPARE(boxes.size(), size);
                qreal longest = 0, total = 0, closest = std::numeric_limits<qreal>::max();
                for (int i = 0; i < size; ++i) {
                    // The whole box has to be inside the plot, not just its centre.
                    QVERIFY2(plot.contains(boxes[i]), qPrintable(where));
                    for (int j = 0; j < size; ++j) {
                        // A mark overlaps itself and has its own arrow attached, so it is not
                        // compared with itself.
                        if (j == i)
                            continue;
                        QVERIFY2(
                            !boxes[i].intersects(boxes[j]),
                            qPrintable(QString("%1: marks %2 and %3").arg(where).arg(i).arg(j)));
                        QVERIFY2(
                            !ArrowCrosses(arrows[i], boxes[j]),
                            qPrintable(
                                QString("%1: arrow %2 through mark %3").arg(where).arg(i).arg(j)));
                        // The common width less both widths is the gap sideways, negative when the
                        // boxes overlap in that direction; the height works alike. The larger of
                        // the two is the clear distance. Two boxes 40 wide and 16 high, side by
                        // side at x = 0 and 50, give 90 - 80 = 10 and 16 - 32 = -16, so 10.
                        const QRectF between = boxes[i].united(boxes[j]);
                        closest = std::min(
                            closest,
                            std::max(between.width() - boxes[i].width() - boxes[j].width(),
                                     between.height() - boxes[i].height() - boxes[j].height()));
                    }
                    longest = std::max(longest, arrows[i].length());
                    total += arrows[i].length();
                }
                // Dividing by the plot's width keeps the limits below independent of the window's
                // size. The worst set counts, not an average over the sets.
                farthest = std::max(farthest, longest / plot.width());
                widestMean = std::max(widestMean, total / size / plot.width());
                // With a single run there is no neighbour and closest still holds its huge
                // starting value, so a dash is printed for it.
                figures << QString("%1: longest arrow %2 px, mean %3 px, closest marks %4 px")
                               .arg(where)
                               .arg(longest, 0, 'f', 1)
                               .arg(total / size, 0, 'f', 1)
                               .arg(size > 1 ? QString::number(closest, 'f', 1) : QString("-"));
            }
        }
        // Without noquote the line breaks would be printed as escapes and the figures would run
        // together.
        qInfo().noquote() << figures.join("\n");
        // Near: where four runs share a point in a corner, some of their arrows must fan out
        // far, but none crosses the plot and most stay short.
        QVERIFY2(farthest < 0.75, qPrintable(QString::number(farthest)));
        // In a plot 400 pixels wide the two limits mean a longest arrow under 300 pixels and a
        // mean under 100 in the worst set.
        QVERIFY2(widestMean < 0.25, qPrintable(QString::number(widestMean)));
    }

    void emptySetAfterResetKeepsTheVelocityTitle() {
        Show();
        // Draws a full set first, so that there are points, marks and a title which the empty set
        // has to replace.
        Choose(4);
        state.Takes.clear(); // Reset with the window open
        Choose(3);
        QVERIFY(Series("Series1")->points().isEmpty());
        QVERIFY(Series("Series1Pointer")->points().isEmpty());
        QVERIFY(Marks()->Texts().isEmpty());
        // The expected title belongs neither to item 4, drawn before, nor to item 3, just chosen:
        // an empty set has a title of its own.
        QCOMPARE(Axis(Qt::Horizontal)->titleText(), QString("Скорость V1, м/c"));
    }

    void redrawsOnlyWhenChosenOrShown() {
        Show();
        Choose(2);
        state.Takes.push_back(Take(9, 9, 9, 9, 9, 9, 9));
        QCOMPARE(Series("Series1")->points().size(), 3); // adding runs does not redraw
        // The index does not change here, so the redraw can come from the activated signal alone.
        Choose(2);                                       // choosing the same item again does
        QCOMPARE(Series("Series1")->points().size(), 4);
    }

    void eachShowReturnsToItemZeroInTheCurrentLanguage() {
        // Before the first show the window has a different title and an empty list; the texts and
        // items are filled in when it is shown.
        QCOMPARE(form->windowTitle(), QString("Графики зависимостей"));
        QCOMPARE(Child<QComboBox>("ComboBox1")->count(), 0);

        Show();
        QCOMPARE(form->windowTitle(), QString("График"));
        QCOMPARE(Child<QLabel>("Label1")->text(), QString("Зависимость"));
        // Leaves another item chosen and closes by the button, which merely hides the window. The
        // same form is shown again below and has to go back to item 0.
        Choose(5);
        Child<QPushButton>("Button2")->click();
        QVERIFY(!form->isVisible());

        // Changed while the window is hidden, so the next show has to rebuild all texts in the new
        // language.
        state.LangIndex = 1;
        Show();
        auto* box = Child<QComboBox>("ComboBox1");
        QCOMPARE(box->currentIndex(), 0);
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        QCOMPARE(items, (QStringList{"Δ, Solving №", "Δ, V1", "Δ, V2", "Δ, V3", "Δ, h", "Δ, n",
                                     "Δ, α", "Δ, D", "Δ, L", "Δ, d", "Δ, Δ req."}));
        QCOMPARE(form->windowTitle(), QString("Graph"));
        QCOMPARE(Child<QPushButton>("Button1")->text(), QString("Save"));
        QCOMPARE(Child<QPushButton>("Button2")->text(), QString("Close"));
        QCOMPARE(Child<QAction>("N1")->text(), QString("Save"));
        QCOMPARE(Child<QLabel>("Label1")->text(), QString("Dependence"));
        QCOMPARE(Chart()->title(), QString("Graph of the Dependence"));
        QCOMPARE(Axis(Qt::Vertical)->titleText(), QString("Thickness Δ, mm"));
        QCOMPARE(Axis(Qt::Horizontal)->titleText(), QString("Solving, №"));
        QCOMPARE(Marks()->Texts(), (QStringList{"0.5 ", "1,234.5679 ", "0.25 "}));

        // Switching the language while the window is open changes nothing until it is
        // chosen again.
        state.LangIndex = 0;
        QCOMPARE(Chart()->title(), QString("Graph of the Dependence"));
        // Choosing an item applies the language as well as the data, even when the item is the
        // current one.
        Choose(0);
        QCOMPARE(Chart()->title(), QString("График зависимости"));
    }

    // The Y list in both languages; its choice names the dependency items and the Y axis, and
    // the items for the inputs a series varies put them on X.
    void yQuantityAndSeriesInputsInBothLanguages_data() {
        QTest::addColumn<int>("lang");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("seriesItems"); // D, L, d and Δ with t on Y
        QTest::addColumn<QString>("yTitle");
        QTest::addColumn<QString>("dTitle");
        QTest::newRow("ru") << 0 << "Величина"
                            << QStringList{"Δ", "t", "h", "α", "V2", "V3", "Погрешность"}
                            << QStringList{"t, D", "t, L", "t, d", "t, Δ треб."} << "Время t, мин"
                            << "Диаметр детали D, мм";
        QTest::newRow("en") << 1 << "Quantity"
                            << QStringList{"Δ", "t", "h", "α", "V2", "V3", "Accuracy"}
                            << QStringList{"t, D", "t, L", "t, d", "t, Δ req."} << "Time t, min"
                            << "Workpiece D, mm";
    }
    void yQuantityAndSeriesInputsInBothLanguages() {
        QFETCH(int, lang);
        QFETCH(QString, label);
        QFETCH(QStringList, values);
        QFETCH(QStringList, seriesItems);
        QFETCH(QString, yTitle);
        QFETCH(QString, dTitle);
        state.LangIndex = lang;
        // Runs 1 to 3 get D = 300, 200, 100 and t = 10, 11, 12. Sorted by D they come out
        // reversed, as (100, 12), (200, 11), (300, 10), which shows that x is sorted and that each
        // y stays with its run.
        for (std::size_t i = 0; i < state.Takes.size(); ++i) {
            state.Takes[i].D = 300.0 - 100.0 * double(i);
            state.Takes[i].t = 10.0 + double(i);
        }
        Show();
        QCOMPARE(Child<QLabel>("Label2")->text(), label);
        auto* yBox = Child<QComboBox>("ComboBox2");
        QCOMPARE(yBox->currentIndex(), 0);
        QStringList shown;
        for (int i = 0; i < yBox->count(); ++i)
            shown << yBox->itemText(i);
        QCOMPARE(shown, values);

        // As in Choose, the signal is emitted by hand because setting the index does not emit
        // activated.
        yBox->setCurrentIndex(1);
        emit yBox->activated(1);
        auto* xBox = Child<QComboBox>("ComboBox1");
        QStringList items;
        // Items 0 to 6 are the dependencies tested above; those for the inputs of a series start
        // at 7.
        for (int i = 7; i < xBox->count(); ++i)
            items << xBox->itemText(i);
        QCOMPARE(items, seriesItems);
        // The earlier items are renamed too: item 5 reads "Δ, n" until t is put on Y.
        QCOMPARE(xBox->itemText(5), QString("t, n"));
        Choose(7);
        QCOMPARE(Axis(Qt::Vertical)->titleText(), yTitle);
        QCOMPARE(Axis(Qt::Horizontal)->titleText(), dTitle);
        QCOMPARE(Series("Series1")->points(), (QList<QPointF>{{100, 12}, {200, 11}, {300, 10}}));
    }

    // A few runs are drawn by the chart's series, many in one pass; either way every point is
    // drawn where the chart puts its value, only the smallest and largest Y of many are
    // marked, and hovering a point tells its run and both values.
    void pointsAreDrawnAndTellTheirValuesOnHover_data() {
        QTest::addColumn<int>("count");
        QTest::newRow("3 runs") << 3;
        QTest::newRow("60 runs") << 60;
    }
    void pointsAreDrawnAndTellTheirValuesOnHover() {
        QFETCH(int, count);
        state.Takes.clear();
        // Thicknesses 0.5 to 0.5 + 0.001 * 12, unordered: the run number puts them apart.
        for (int i = 0; i < count; ++i)
            state.Takes.push_back(Take(3, 20, 0.2, 100, 30, 75, 0.5 + 0.001 * ((i * 5) % 13)));
        Show();
        Choose(0);
        QApplication::processEvents();
        // With many runs both series stay empty, as the points are drawn without them. The counts
        // 3 and 60 lie well to either side of the limit.
        const bool many = count > 40;
        QCOMPARE(Series("Series1")->points().size(), many ? 0 : count);
        QCOMPARE(Series("Series1Pointer")->points().size(), many ? 0 : count);
        // The two marks of a large set are those of its smallest and largest Y.
        QCOMPARE(Marks()->Texts().size(), many ? 2 : count);

        auto* view = Child<QChartView>("Chart1");
        const QImage shown = view->grab().toImage();
        // Turns a run number and thickness into a pixel of the view. Series1 serves to find the
        // axes, so this also works while it is empty. The chart's own coordinates are passed as
        // scene coordinates, which relies on the chart sitting at the scene's origin.
        const auto at = [&](int number, double thickness) {
            return view->mapFromScene(
                Chart()->mapToPosition({double(number), thickness}, Series("Series1")));
        };
        for (int i = 0; i < count; ++i) {
            const QPoint centre = at(i + 1, state.Takes[size_t(i)].delta);
            // Fuchsia is the colour of item 0, so the centre of a point must show it, whichever
            // way the point was drawn.
            QVERIFY2(shown.pixelColor(centre) == QColor(0xFF, 0, 0xFF),
                     qPrintable(QString("run %1 at %2,%3: %4")
                                    .arg(i + 1)
                                    .arg(centre.x())
                                    .arg(centre.y())
                                    .arg(shown.pixelColor(centre).name())));
        }
        // Run 2 and the last run. Run 2 has thickness 0.5 + 0.001 * 5, so its tip ends in 0.505.
        for (const int number : {2, count}) {
            const double thickness = state.Takes[size_t(number - 1)].delta;
            // One pixel off the centre, so the point has to react to a cursor near it and not just
            // exactly on it.
            Hover(view->viewport(), at(number, thickness) + QPoint(1, 1));
            const QString tip = QString("№%1\nРасчет, №: %1\nТолщина покрытия Δ, мм: %2")
                                    .arg(number)
                                    .arg(thickness);
            // Tries again for a while, since the tip need not be up as soon as the event has been
            // handled.
            QTRY_COMPARE(QToolTip::text(), tip);
        }
        // Between two points, clear of both.
        Hover(view->viewport(), (at(1, 0.5) + at(2, 0.5)) / 2 - QPoint(0, 40));
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    void opensAtItsSizeCentredOverTheMainWindow() {
        Show();
        QCOMPARE(form->size(), QSize(454, 342));
        QCOMPARE(form->minimumSize(), QSize(454, 342));
        // The chart lies between two strips 33 high: 33 + 276 + 33 = 342. At a height of 450 it
        // gets 450 - 66 = 384, and the lower strip starts at 33 + 384 = 417.
        QCOMPARE(Child<QChartView>("Chart1")->geometry(), QRect(0, 33, 454, 276));
        // Made larger, the chart takes the room; the buttons keep to the right end.
        form->resize(600, 450);
        QTRY_COMPARE(Child<QChartView>("Chart1")->geometry(), QRect(0, 33, 600, 384));
        QCOMPARE(Child<QWidget>("Panel2")->geometry(), QRect(0, 417, 600, 33));
        // 520 + 78 = 598, which leaves 2 pixels to the right edge at 600.
        QCOMPARE(Child<QWidget>("Button2")->geometry(), QRect(520, 4, 78, 25));
        form->resize(454, 342);
        QTRY_COMPARE(Child<QChartView>("Chart1")->geometry(), QRect(0, 33, 454, 276));
        // Two pixels of slack allow for the rounding when odd sizes are halved.
        QVERIFY(
            (form->frameGeometry().center() - owner->frameGeometry().center()).manhattanLength() <=
            2);

        // The owner moves while the form is hidden, so the form must work out its place at each
        // show and not just at the first.
        form->hide();
        owner->move(40, 30);
        Show();
        QVERIFY(
            (form->frameGeometry().center() - owner->frameGeometry().center()).manhattanLength() <=
            2);
    }

    void saveAsksForAPictureFormat() {
        Show();
        Child<QPushButton>("Button1")->click(); // the chooser cancels
        QCOMPARE(chooser.requests.size(), std::size_t{1});
        QCOMPARE(chooser.requests.back().defaultName, QString("Graph_1"));
        // Filters and suffixes run in parallel, and the filter number in TSaveChoice is a position
        // in these lists: 0 JPEG, 1 BitMap, 2 PNG, 3 SVG. The tests below depend on that order.
        QCOMPARE(chooser.requests.back().filters,
                 (QStringList{"JPEG (*.jpg)", "BitMap (*.bmp)", "PNG (*.png)", "SVG (*.svg)"}));
        QCOMPARE(chooser.requests.back().suffixes, (QStringList{"jpg", "bmp", "png", "svg"}));
        // A cancelled request must not leave even an empty file behind.
        QVERIFY(QDir(dir->path()).isEmpty());
    }

    void savesThePictureTheFilterNames_data() {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fromMenu");
        // The file's type follows the filter, not the name, which is used as given.
        QTest::newRow("JPEG, button") << 0 << "Graph_1.jpg" << false;
        QTest::newRow("JPEG named .jpeg, menu") << 0 << "picture.jpeg" << true;
        QTest::newRow("BitMap, button") << 1 << "Graph_1.bmp" << false;
        QTest::newRow("BitMap without extension, menu") << 1 << "picture" << true;
        QTest::newRow("PNG, button") << 2 << "Graph_1.png" << false;
        QTest::newRow("SVG, menu") << 3 << "Graph_1.svg" << true;
    }
    void savesThePictureTheFilterNames() {
        QFETCH(int, filter);
        QFETCH(QString, name);
        QFETCH(bool, fromMenu);
        Show();
        // Item 1 puts run numbers into the marks, which the search in the SVG text below needs.
        Choose(1);
        const QString path = dir->filePath(name);
        chooser.answer = TSaveChoice{path, filter};
        SavePicture(fromMenu);

        // Exactly one file with the name as given: no suffix is added and nothing temporary is
        // left over.
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{name});
        const QByteArray bytes = Saved(path);
        QBuffer buffer;
        buffer.setData(bytes);
        // The buffer has no file name, so the reader has to tell the format from the bytes.
        QImageReader reader(&buffer);
        const QByteArray format = reader.format();
        const QImage::Format pixels = reader.imageFormat();
        const QImage picture = reader.read();
        if (filter == 3) {
            QVERIFY(bytes.startsWith("<?xml"));
            QCOMPARE(format, QByteArray("svg"));
            // 454 by 276 pixels at the 96 an inch of browsers and editors.
            QVERIFY(bytes.contains("width=\"120.121mm\" height=\"73.025mm\""));
            // 454 / 96 * 25.4 = 120.121 and 276 / 96 * 25.4 = 73.025, so one unit of the viewBox
            // is one pixel of the chart.
            QVERIFY(bytes.contains("viewBox=\"0 0 454 276\""));
            // Text stays text: the title and the marks can be found and edited.
            QVERIFY(QString::fromUtf8(bytes).contains("График зависимости"));
            QVERIFY(QString::fromUtf8(bytes).contains("№2: 1,234.5679"));
            return;
        }
        QCOMPARE(picture.size(), QSize(454, 276));
        if (filter == 2) {
            QVERIFY(bytes.startsWith("\x89PNG"));
            QCOMPARE(format, QByteArray("png"));
        } else if (filter == 0) {
            QVERIFY(bytes.startsWith("\xFF\xD8\xFF"));
            QCOMPARE(format, QByteArray("jpeg"));
            QCOMPARE(pixels, QImage::Format_RGB32); // three components, not grey
        } else {
            QVERIFY(bytes.startsWith("BM"));
            QCOMPARE(format, QByteArray("bmp"));
            // A bitmap opens with a file header of 14 bytes. The info header follows and starts
            // with its own size, 40; its bits per pixel stand 14 bytes further on, at 28.
            QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + 14), 40u); // BITMAPINFOHEADER
            QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 28), quint16(24));
        }
        // The whole picture is the chart: its background reaches the corners.
        for (const QPoint corner : {QPoint(0, 0), QPoint(453, 275)}) {
            const QColor c = picture.pixelColor(corner);
            QVERIFY2(qAbs(c.red() - FormBackground.red()) <= 3 &&
                         qAbs(c.green() - FormBackground.green()) <= 3 &&
                         qAbs(c.blue() - FormBackground.blue()) <= 3,
                     qPrintable(c.name()));
        }
    }

    // A point the chart cannot map (its values beyond what the axis spans) gets no mark; the
    // others are placed as they would be without it.
    void pointsThatCannotBeMappedGetNoMark() {
        const QRectF plot(0, 0, 400, 300);
        const qreal nan = std::numeric_limits<qreal>::quiet_NaN();
        const qreal inf = std::numeric_limits<qreal>::infinity();
        // Points 1, 2 and 4 cannot be placed: not a number, infinite in one coordinate alone, and
        // finite but far beyond the plot.
        const QList<QPointF> points = {{100, 150}, {nan, nan}, {200, inf}, {300, 100}, {7e304, 20}};
        const QList<QSizeF> sizes(5, QSizeF(40, 16));
        const QList<TMarkPlace> places = PlaceMarks(points, sizes, plot);
        // Places match the points by index, so a point without a mark still has its entry, with an
        // empty box.
        QCOMPARE(places.size(), 5);
        for (const int i : {1, 2, 4})
            QVERIFY(places[i].box.isEmpty());
        // Here points 0 and 3 are the whole set, so places[3] has to equal alone[1].
        const QList<TMarkPlace> alone =
            PlaceMarks({points[0], points[3]}, {sizes[0], sizes[3]}, plot);
        QCOMPARE(places[0].box, alone[0].box);
        QCOMPARE(places[3].box, alone[1].box);
        QVERIFY(plot.contains(places[0].box));
    }

    // Every raster picture is the anti-aliased image the window shows: the bitmap and the PNG
    // hold its very pixels, the JPEG a close copy.
    void rasterPicturesAreTheShownImage() {
        Show();
        Choose(1);
        QImage saved[3];
        for (int filter = 0; filter < 3; ++filter) {
            // The names have no suffix, so the filter alone decides the format.
            chooser.answer = TSaveChoice{dir->filePath(QString("Graph_%1").arg(filter)), filter};
            SavePicture();
            saved[filter] =
                QImage::fromData(Saved(chooser.answer->path)).convertToFormat(QImage::Format_RGB32);
        }
        const QImage shown =
            Child<QChartView>("Chart1")->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(saved[1], shown);
        QCOMPARE(saved[2], shown);
        qint64 difference = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QColor a = shown.pixelColor(x, y), b = saved[0].pixelColor(x, y);
                difference += qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) +
                              qAbs(a.blue() - b.blue());
            }
        // Allows a mean difference below 2 in each of the three channels. For 454 by 276 pixels
        // that is a sum below 751,824.
        QVERIFY2(difference < 2 * 3 * shown.width() * shown.height(),
                 qPrintable(QString::number(difference)));
        // Anti-aliased: the line's edges blend its colour into the white plot.
        int blends = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                // Blending the line's (0x99, 0x99, 0xFF) into white keeps blue at 0xFF and red
                // equal to green; an even mix gives 0xCC. The bounds leave out the pure line
                // colour and nearly white pixels.
                blends +=
                    c.blue() == 0xFF && c.red() == c.green() && c.red() > 0x99 && c.red() < 0xF0;
            }
        QVERIFY2(blends > 20, qPrintable(QString::number(blends)));
    }

    void saveIntoAnUnwritableFolderShowsTheSystemError_data() {
        QTest::addColumn<int>("filter");
        QTest::newRow("JPEG") << 0;
        QTest::newRow("BitMap") << 1;
        QTest::newRow("PNG") << 2;
        QTest::newRow("SVG") << 3;
    }
    void saveIntoAnUnwritableFolderShowsTheSystemError() {
        QFETCH(int, filter);
        Show();
        Choose(2);
        // A folder that is a regular file: nobody can write there, root included.
        QFile plain(dir->filePath("plain"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        // The contents serve to show afterwards that the failed save did not touch the file.
        plain.write("keep");
        plain.close();
        const QList<QPointF> before = Series("Series1")->points();
        const QStringList marksBefore = Marks()->Texts();
        chooser.answer = TSaveChoice{dir->filePath("plain/Graph_1.jpg"), filter};

        // Must exist before the save starts, so that it is there to record and close the error
        // box.
        TBoxCloser closer;
        SavePicture();
        // value(0) gives an empty text if no box came up, so the check fails instead of reading
        // past the end.
        QVERIFY2(closer.texts.value(0).contains("Not a directory"),
                 qPrintable(closer.texts.value(0)));
        QCOMPARE(closer.icons.value(0), QMessageBox::Critical);
        // A failed save must leave the drawn chart as it was.
        QCOMPARE(Series("Series1")->points(), before);
        QCOMPARE(Marks()->Texts(), marksBefore);
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{"plain"});
        QCOMPARE(Saved(dir->filePath("plain")), QByteArray("keep"));
    }

    // A typed suffix of a known format chooses the format, whatever filter was left selected;
    // any other suffix leaves the filter's.
    void typedSuffixPicksTheFormat() {
        Show();
        // Filter left selected, typed name, and the first bytes expected in the file. "f.png" with
        // the BitMap filter must give a PNG, "g.JPG" and "h.Bmp" show that case does not matter,
        // and "k.picture" falls back to the filter.
        const struct {
            int filter;
            const char* name;
            QByteArray magic;
        } cases[] = {
            {1, "f.png", "\x89PNG"}, {2, "g.JPG", "\xFF\xD8\xFF"},  {0, "h.Bmp", "BM"},
            {0, "i.svg", "<?xml"},   {3, "j.jpeg", "\xFF\xD8\xFF"}, {1, "k.picture", "BM"},
        };
        for (const auto& c : cases) {
            const QString path = dir->filePath(QLatin1String(c.name));
            chooser.answer = TSaveChoice{path, c.filter};
            SavePicture();
            QVERIFY2(Saved(path).startsWith(c.magic), c.name);
        }
    }
};

// Supplies a main that creates the QApplication widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(GraphTest)
#include "GraphTest.moc"
