// SPDX-License-Identifier: GPL-3.0-or-later
// What the graph draws: each item over the set, its marks, titles and languages, the points'
// tooltips.

#include "graph/GraphFixture.h"

// Checks the graph window from outside, by reading back what its chart, boxes, marks and tooltips
// hold after a user's steps. A test first prepares the shared state (the runs, the language index
// or the palette), then calls Show, then Choose, and reads the series, axes and marks by object
// name. The order matters: showing the window puts it back to item 0 in the current language, so
// an item chosen earlier would be lost. The window and its three runs are made again before each
// test and each data row, so changes to the state do not reach the next one.
class GraphPlotTest : public TGraphFixture {
    Q_OBJECT

private slots:
    // The expected points follow from the three runs sorted by the chosen quantity. For V1 the
    // runs hold 3, 1 and 2, so the order becomes run 2, run 3, run 1, and the thicknesses
    // 1234.56789, 0.25 and 0.5 go along with them. The marks must follow the same order, which is
    // why each one names its run.
    void eachItemPlotsTheSetInAscendingX_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QList<QPointF>>("points");
        QTest::addColumn<QStringList>("marks");
        QTest::addColumn<QColor>("colour"); // invalid: the palette role below
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("bottomTitle");

        const double d1 = 0.5, d2 = 1234.56789, d3 = 0.25;
        // Mark texts group thousands, keep at most four decimals here and end with a space, so
        // 1234.56789 reads "1,234.5679 ". The space is part of the comparison. Item 0 has no run
        // number before the value, as its X is already the run number.
        const QString v1 = "0.5 ", v2 = "1,234.5679 ", v3 = "0.25 ";
        const QColor fuchsia(0xFF, 0, 0xFF), green(0, 0x80, 0), blue(0, 0, 0xFF);
        QTest::newRow("0: run number") << 0 << QList<QPointF>{{1, d1}, {2, d2}, {3, d3}}
                                       << QStringList{v1, v2, v3} << fuchsia << -1 << "Расчет, №";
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
        // Runs 2 and 3 both have n = 600. Run 2 comes first because it is first in the set, so a
        // sort that did not keep the order of equal keys could fail this row.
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
        // The role is turned into a colour here and not in the data function, because Qt Test
        // calls the data function before init, when there is no form whose palette could be asked.
        if (!colour.isValid())
            colour = form->palette().color(QPalette::ColorRole(role));

        Show();
        Choose(item);
        // Choose draws at once, so the series can be read without running the event loop. The
        // exact comparison covers the order of the points as well as their values.
        QCOMPARE(Series("Series1")->points(), points);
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
        // The comparison allows no tolerance: a change of window size, font, margin or colour
        // alters the pictures, and the seven reference files must then be made again.
        Show();
        for (int item = 0; item < 7; ++item) {
            Choose(item);
            // Both pictures are brought to one format first, because QImage treats images of
            // different formats as unequal even when they look the same.
            const QImage shown =
                Child<QChartView>("Chart1")->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QString path = QString(QUILLMAR_UI_TEST_DATA "/graph-item-%1.png").arg(item);
            const QImage reference(path);
            // A reference that cannot be loaded gives a null image. Checking it first makes the
            // failure name the missing path instead of reporting a difference in drawing.
            QVERIFY2(!reference.isNull(), qPrintable(path));
            QVERIFY2(shown == reference.convertToFormat(QImage::Format_RGB32),
                     qPrintable(QString::number(item)));
        }
    }

    // The palette's Link role supplies the colour of item 5. It is set before the window is shown
    // and differs from the usual 0, 102, 204 expected by the plot test, so a colour fixed in the
    // code would not pass.
    void hotTrackColourOfThePlatformWins() {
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
        // The labels count up from the minimum and not from a round number: 0.25 plus 1000 gives
        // the label "1,000.25". An axis starting at zero would have "1,000" there.
        QVERIFY2(left.contains("1,000.25"), qPrintable(left.join(" | ")));
    }

    // Each arrow starts at its data point, so its first end is compared with the place the chart
    // itself gives that value. Half a pixel is allowed for rounding.
    void marksStayAtTheirPoints() {
        Show();
        for (int item = 0; item < 7; ++item) {
            Choose(item);
            // Events are processed both before and after the margins change: first the layout of
            // the new item settles, then the plot area moves under marks that are already placed.
            // Odd and even items use different margins, so the area moves again from one item to
            // the next.
            QApplication::processEvents();
            // Moving the plot area must carry the marks along.
            Chart()->setMargins(item % 2 ? QMargins(30, 20, 30, 20) : QMargins(6, 4, 14, 4));
            QApplication::processEvents();
            const QList<QPointF> points = Series("Series1")->points();
            const QList<QLineF> arrows = Marks()->Arrows();
            QCOMPARE(arrows.size(), points.size());
            for (int i = 0; i < points.size(); ++i) {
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
            // The window would follow the new set only a moment later, but Choose draws
            // immediately, so the boxes and arrows read below belong to these runs.
            state->Set.Replace(CrowdedRuns(size));
            for (int item = 0; item < 7; ++item) {
                Choose(item);
                const QString where = QString("%1 runs, item %2").arg(size).arg(item);
                const QRectF plot = Chart()->plotArea();
                const QList<QRectF> boxes = Marks()->Boxes();
                const QList<QLineF> arrows = Marks()->Arrows();
                QCOMPARE(boxes.size(), size);
                // The closest distance starts at the largest number so that the first pair
                // replaces it. A set of one run has no pair and leaves it there, which is why the
                // figures print "-" for that size.
                qreal longest = 0, total = 0, closest = std::numeric_limits<qreal>::max();
                for (int i = 0; i < size; ++i) {
                    QVERIFY2(plot.contains(boxes[i]), qPrintable(where));
                    for (int j = 0; j < size; ++j) {
                        // A mark is not tested against itself, since its box would always
                        // intersect itself. Both orders of a pair are visited, because arrow i
                        // through box j and arrow j through box i are separate cases.
                        if (j == i)
                            continue;
                        QVERIFY2(
                            !boxes[i].intersects(boxes[j]),
                            qPrintable(QString("%1: marks %2 and %3").arg(where).arg(i).arg(j)));
                        QVERIFY2(
                            !ArrowCrosses(arrows[i], boxes[j]),
                            qPrintable(
                                QString("%1: arrow %2 through mark %3").arg(where).arg(i).arg(j)));
                        // The gap on an axis is the length of the united box less both boxes. Two
                        // marks 40 wide at x = 0 and x = 50 unite to 90, leaving 10. On an axis
                        // where they overlap the result is negative, so the larger of the two axes
                        // is the one that separates them.
                        const QRectF between = boxes[i].united(boxes[j]);
                        closest = std::min(
                            closest,
                            std::max(between.width() - boxes[i].width() - boxes[j].width(),
                                     between.height() - boxes[i].height() - boxes[j].height()));
                    }
                    longest = std::max(longest, arrows[i].length());
                    total += arrows[i].length();
                }
                // Lengths are divided by the plot's width so that the limits below do not depend
                // on the window's size. The worst single arrow and the worst mean are kept over
                // all sizes and items.
                farthest = std::max(farthest, longest / plot.width());
                widestMean = std::max(widestMean, total / size / plot.width());
                figures << QString("%1: longest arrow %2 px, mean %3 px, closest marks %4 px")
                               .arg(where)
                               .arg(longest, 0, 'f', 1)
                               .arg(total / size, 0, 'f', 1)
                               .arg(size > 1 ? QString::number(closest, 'f', 1) : QString("-"));
            }
        }
        qInfo().noquote() << figures.join("\n");
        // Near: where four runs share a point in a corner, some of their arrows must fan out
        // far, but none crosses the plot and most stay short.
        QVERIFY2(farthest < 0.75, qPrintable(QString::number(farthest)));
        // The mean is limited separately from the longest arrow: one far mark is acceptable, but a
        // placement that sends many marks far away fails here even if no single arrow reaches the
        // first limit.
        QVERIFY2(widestMean < 0.25, qPrintable(QString::number(widestMean)));
    }

    // With runs in the set item 3 would name V3 in the title. With none, the expected title is the
    // V1 text, and line, points and marks are all empty.
    void emptySetAfterResetKeepsTheVelocityTitle() {
        Show();
        Choose(4);
        state->Set.Clear(); // Reset with the window open
        Choose(3);
        QVERIFY(Series("Series1")->points().isEmpty());
        QVERIFY(Series("Series1Pointer")->points().isEmpty());
        QVERIFY(Marks()->Texts().isEmpty());
        QCOMPARE(Axis(Qt::Horizontal)->titleText(), QString("Скорость V1, м/c"));
    }

    // While shown the graph follows the set, once for the changes of a moment; hidden, it
    // draws afresh when shown again.
    void followsTheSetWhileShown() {
        Show();
        Choose(2);
        state->Set.Add(Take(9, 9, 9, 9, 9, 9, 9));
        state->Set.Add(Take(8, 8, 8, 8, 8, 8, 8));
        // No events have run since the two additions, so the old three points must still be there.
        // A window that redrew inside each change would already show four or five.
        QCOMPARE(Series("Series1")->points().size(), 3); // drawn together, a moment later
        QTRY_COMPARE(Series("Series1")->points().size(), 5);
        QCOMPARE(Child<QComboBox>("ComboBox1")->currentIndex(), 2);
        form->hide();
        state->Set.Add(Take(7, 7, 7, 7, 7, 7, 7));
        // The wait gives a delayed redraw time to happen, so the five points afterwards show that
        // a hidden window draws nothing. The sixth appears as soon as it is shown.
        QTest::qWait(100);
        QCOMPARE(Series("Series1")->points().size(), 5);
        Show();
        QCOMPARE(Series("Series1")->points().size(), 6);
    }

    void eachShowReturnsToItemZeroInTheCurrentLanguage() {
        QCOMPARE(form->windowTitle(), QString("Графики зависимостей"));
        // The dependency box is empty until the first show, which fills it in the language of that
        // moment.
        QCOMPARE(Child<QComboBox>("ComboBox1")->count(), 0);

        Show();
        QCOMPARE(form->windowTitle(), QString("График"));
        QCOMPARE(Child<QLabel>("Label1")->text(), QString("Зависимость"));
        Choose(5);
        Child<QPushButton>("Button2")->click();
        QVERIFY(!form->isVisible());

        // The language is changed while the window is closed, and closing only hides it, so the
        // same form must change its texts on the next show.
        state->LangIndex = 1;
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
        state->LangIndex = 0;
        QCOMPARE(Chart()->title(), QString("Graph of the Dependence"));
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
        QTest::newRow("ru") << 0 << "Величина" << QStringList{"Δ",           "t",
                                                              "h",           "α",
                                                              "V2",          "V3",
                                                              "Погрешность", "Ширина пятна l",
                                                              "Проходы N",   "Проволока",
                                                              "n плана",     "t плана",
                                                              "Стоимость"}
                            << QStringList{"t, D", "t, L", "t, d", "t, Δ треб."} << "Время t, мин"
                            << "Диаметр детали D, мм";
        QTest::newRow("en") << 1 << "Quantity"
                            << QStringList{"Δ",        "t",    "h",        "α",
                                           "V2",       "V3",   "Accuracy", "Spot Width l",
                                           "Passes N", "Wire", "Plan n",   "Plan t",
                                           "Cost"}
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
        state->LangIndex = lang;
        auto takes = state->Set.Takes();
        for (std::size_t i = 0; i < takes.size(); ++i) {
            // D falls as t rises: 300, 200, 100 against 10, 11, 12. Sorting by D therefore
            // reverses the set, and the expected points run from (100, 12) to (300, 10). Points
            // left in set order or still plotting thickness would not match.
            takes[i].D = 300.0 - 100.0 * double(i);
            takes[i].t = 10.0 + double(i);
        }
        state->Set.Replace(std::move(takes));
        Show();
        QCOMPARE(Child<QLabel>("Label2")->text(), label);
        auto* yBox = Child<QComboBox>("ComboBox2");
        QCOMPARE(yBox->currentIndex(), 0);
        QStringList shown;
        for (int i = 0; i < yBox->count(); ++i)
            shown << yBox->itemText(i);
        QCOMPARE(shown, values);

        yBox->setCurrentIndex(1);
        // Setting the index from code does not emit activated, which Qt keeps for the user's own
        // choice, so the signal is sent by hand.
        emit yBox->activated(1);
        auto* xBox = Child<QComboBox>("ComboBox1");
        QStringList items;
        // The first seven items are the ones plotted by the earlier test. The inputs of a series
        // start at index 7, so Choose(7) below puts D on X.
        for (int i = 7; i < xBox->count(); ++i)
            items << xBox->itemText(i);
        QCOMPARE(items, seriesItems);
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
        // Thicknesses 0.5 to 0.5 + 0.001 * 12, unordered: the run number puts them apart.
        std::vector<quillmar::TTakes> takes;
        // Since 5 and 13 share no factor, the remainders run through all of 0 to 12 before
        // repeating: 0, 5, 10, 2 and so on. Three runs get 0.5, 0.505 and 0.51. Among 60 the
        // smallest and largest values occur five times each, yet two marks are expected in total.
        for (int i = 0; i < count; ++i)
            takes.push_back(Take(3, 20, 0.2, 100, 30, 75, 0.5 + 0.001 * ((i * 5) % 13)));
        state->Set.Replace(std::move(takes));
        Show();
        Choose(0);
        QApplication::processEvents();
        const bool many = count > 40;
        // With many runs both series stay empty, so the pixels read below are what proves that the
        // points were drawn.
        QCOMPARE(Series("Series1")->points().size(), many ? 0 : count);
        QCOMPARE(Series("Series1Pointer")->points().size(), many ? 0 : count);
        QCOMPARE(Marks()->Texts().size(), many ? 2 : count);

        auto* view = Child<QChartView>("Chart1");
        const QImage shown = view->grab().toImage();
        // The chart's position goes through the scene to the view's own pixels. Series1 is passed
        // even when it holds no points, as the chart needs it only to find the axes.
        const auto at = [&](int number, double thickness) {
            return view->mapFromScene(
                Chart()->mapToPosition({double(number), thickness}, Series("Series1")));
        };
        for (int i = 0; i < count; ++i) {
            const QPoint centre = at(i + 1, state->Set.Takes()[size_t(i)].delta);
            QVERIFY2(shown.pixelColor(centre) == QColor(0xFF, 0, 0xFF),
                     qPrintable(QString("run %1 at %2,%3: %4")
                                    .arg(i + 1)
                                    .arg(centre.x())
                                    .arg(centre.y())
                                    .arg(shown.pixelColor(centre).name())));
        }
        for (const int number : {2, count}) {
            const double thickness = state->Set.Takes()[size_t(number - 1)].delta;
            // The cursor is put one pixel off the centre, so a point has to answer near its centre
            // too. For run 2 the tip gives number 2 and thickness 0.505.
            Hover(view->viewport(), at(number, thickness) + QPoint(1, 1));
            const QString tip = QString("№%1\nРасчет, №: %1\nТолщина покрытия Δ, мм: %2")
                                    .arg(number)
                                    .arg(thickness);
            QTRY_COMPARE(QToolTip::text(), tip);
        }
        // Between two points, clear of both.
        Hover(view->viewport(), (at(1, 0.5) + at(2, 0.5)) / 2 - QPoint(0, 40));
        QTRY_VERIFY(!QToolTip::isVisible());
    }
};

QTEST_MAIN(GraphPlotTest)
#include "GraphPlotTest.moc"
