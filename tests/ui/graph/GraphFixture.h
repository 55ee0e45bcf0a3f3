// SPDX-License-Identifier: GPL-3.0-or-later
// The graph window's tests: a window over three runs, made anew for each test, beside an owner
// in place of the main window.
#pragma once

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

// Three runs whose quantities each come in a different order, with n repeating, so that
// every item sorts them its own way and equal x keep their set order.
inline std::vector<TTakes> ThreeRuns() {
    return {Take(3.0, 20.5, 0.2, 1200, 45, 150, 0.5),
            Take(1.0, 40.25, 0.1, 600, 30, 75, 1234.56789),
            Take(2.0, 10.0, 0.3, 600, 60, 100, 0.25)};
}

// Whether any part of the segment lies in the closed rectangle, by halving the segment down to
// a hundredth of a pixel: simple enough to trust over the placement's own test.
inline bool ArrowCrosses(const QLineF& arrow, const QRectF& box) {
    const QRectF reach = QRectF(arrow.p1(), arrow.p2()).normalized();
    if (!reach.adjusted(-0.01, -0.01, 0.01, 0.01).intersects(box))
        return false;
    if (box.contains(arrow.p1()) || box.contains(arrow.p2()))
        return true;
    if (arrow.length() < 0.01)
        return false;
    const QPointF middle = arrow.pointAt(0.5);
    return ArrowCrosses({arrow.p1(), middle}, box) || ArrowCrosses({middle, arrow.p2()}, box);
}

class TGraphFixture : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<TAppState> state;
    TScriptedChooser chooser;
    QWidget* owner = nullptr;
    TForm2* form = nullptr;
    std::unique_ptr<QTemporaryDir> dir;

    template <typename T> T* Child(const char* name) {
        auto* child = form->findChild<T*>(QString::fromLatin1(name));
        if (!child)
            qFatal("no %s", name);
        return child;
    }
    QChart* Chart() { return Child<QChartView>("Chart1")->chart(); }
    QXYSeries* Series(const char* name) {
        for (QAbstractSeries* s : Chart()->series())
            if (s->objectName() == QLatin1String(name))
                return static_cast<QXYSeries*>(s);
        qFatal("no series %s", name);
    }
    QCategoryAxis* Axis(Qt::Orientation orientation) {
        return static_cast<QCategoryAxis*>(Chart()->axes(orientation).constFirst());
    }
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
        box->setCurrentIndex(item);
        emit box->activated(item);
    }
    void Show() {
        form->show();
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
        QVERIFY(QTest::qWaitFor([this] { return !Child<TRunner>("Runner")->Running(); }, 30000));
    }
    QByteArray Saved(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void init() {
        state = std::make_unique<TAppState>();
        state->Set.Replace(ThreeRuns());
        chooser = TScriptedChooser();
        dir = std::make_unique<QTemporaryDir>();
        owner = new QWidget;
        owner->setGeometry(150, 120, 700, 520);
        owner->show();
        form = new TForm2(*state, chooser, owner);
    }
    void cleanup() {
        delete owner;
        owner = nullptr;
        form = nullptr;
    }
};
