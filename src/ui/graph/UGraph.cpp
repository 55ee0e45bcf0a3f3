// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph/UGraph.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include <QAction>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QGraphicsLayout>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScatterSeries>
#include <QTimer>
#include <QToolTip>

#include "app/AppLook.h"
#include "app/QtText.h"
#include "app/SystemLocale.h"
#include "base/FileReplace.h"
#include "document/BackgroundSave.h"
#include "document/FileChooser.h"
#include "graph/ChartMarks.h"
#include "graph/ChartPicture.h"
#include "graph/ChartPoints.h"
#include "graph/PictureSuffix.h"
#include "results/DependencyGraph.h"
#include "results/GraphDescription.h"
#include "results/GraphValues.h"
#include "results/LineColours.h"
#include "tasks/Runner.h"
#include "widgets/Anchors.h"
#include "widgets/Controls.h"
#include "widgets/ErrorBox.h"
#include "widgets/KeyShortcuts.h"

namespace {

// Builds the dependency graph's window and redraws it from the run set. The widgets, chart and
// signal connections are made once, at construction, while texts and box entries are filled in
// again at each showing. Either box, a change of the set or a request for a particular item leads
// to the one drawing method, which builds the graph's data from the shared state and hands it to
// the axes, the two Qt series, the points, the marks and the legend. It also keeps the points and
// axis titles, which the tooltip reads later. Saving encodes the chart here and writes the bytes
// in the background.
constexpr int ClientWidth = 454;
constexpr int ClientHeight = 342;
constexpr int PanelHeight = 33;
const QColor LineColour{0x99, 0x99, 0xFF};
const QColor PlotBackground{Qt::white};
// Half of this is 4.5, within the MarkPointRadius of 5 that the placing of marks reckons with; a
// larger diamond needs a larger radius there too.
constexpr qreal DiamondSize = 9;
// DrawGraph and ShowLegend both take a group's colour from here, so that a line and its legend
// entry match.
QColor GroupColour(int index) {
    return QColor::fromRgb(quillmar::LineColour(index));
}

// Long enough to take a series' batches of a moment together, short enough to seem at once.
constexpr int RedrawDelayMs = 40;

// The system's hot-track colour. Qt's stand-in for it, the link colour, is pure blue unless
// the platform gives its own, which would draw item 5 like items 3 and 6; the usual hot-track
// blue takes its place then.
QColor HotTrackColour(const QPalette& palette) {
    const QColor link = palette.color(QPalette::Link);
    return link == QColor(Qt::blue) ? QColor(0, 102, 204) : link;
}

// The colour of a lone line's diamonds. The last two cases come from the palette and so follow the
// system's look; the others are fixed.
QColor ColourOf(quillmar::TPointColour colour, const QPalette& palette) {
    switch (colour) {
    case quillmar::TPointColour::Fuchsia:
        return {0xFF, 0, 0xFF};
    case quillmar::TPointColour::Green:
        return {0, 0x80, 0};
    case quillmar::TPointColour::Blue:
        return {0, 0, 0xFF};
    case quillmar::TPointColour::MenuHighlight:
        return palette.color(QPalette::Highlight);
    case quillmar::TPointColour::HotTrack:
        return HotTrackColour(palette);
    }
    // Reached only by a value without a case above. Leaving out a default label lets the compiler
    // warn when the enumeration grows.
    return Qt::black;
}

QFrame* Panel(QWidget* parent, const char* name, int top) {
    auto* panel = Make<QFrame>(parent, name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(0, top, ClientWidth, PanelHeight);
    return panel;
}

// Replaces an axis's range, labels and title, so that the same two axis objects serve one graph
// after another.
void SetScale(QCategoryAxis* axis, const quillmar::TGraphAxis& scale) {
    // The old labels go first, because append() adds to those present and ignores a text the axis
    // already has. The loop runs over a list returned by value, so removing entries does not
    // disturb it.
    for (const QString& label : axis->categoriesLabels())
        axis->remove(label);
    axis->setRange(scale.min, scale.max);
    // The first category begins at this value, and each later one where the one before it ends.
    axis->setStartValue(scale.min);
    // A tick is the upper end of a category, and the axis writes the label at that end. Ticks must
    // ascend and differ in text: Qt drops one that repeats a label or does not lie above the last.
    for (const quillmar::TGraphTick& tick : scale.ticks)
        axis->append(Q(tick.text), tick.value);
    axis->setTitleText(Q(scale.title));
}

} // namespace

TForm2::TForm2(TAppState& state, FileChooser& chooser, QWidget* owner)
    : TOwnedWindow(owner, Qt::Dialog), state_(state), chooser_(chooser) {
    FormCreate();
}

// Runs once, from the constructor. The captions given here are placeholders until FormShow sets
// those of the current language.
void TForm2::FormCreate() {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Графики зависимостей"));
    setMinimumSize(ClientWidth, ClientHeight);
    resize(ClientWidth, ClientHeight);
    ApplyFormBackground(this);

    Panel1 = Panel(this, "Panel1", 0);
    // Right-aligned against the box, so that a longer caption grows to the left.
    Label1 = Make<QLabel>(Panel1, "Label1");
    Label1->setText(QStringLiteral("Зависимость:"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->setGeometry(2, 5, 74, 21);
    ComboBox1 = Make<QComboBox>(Panel1, "ComboBox1");
    ComboBox1->setGeometry(80, 5, 156, 21);
    // The activated signal comes from the user's choice only, not from setCurrentIndex(), so code
    // that sets a box's index has to call DrawGraph itself.
    connect(ComboBox1, &QComboBox::activated, this, &TForm2::DrawGraph);
    Label2 = Make<QLabel>(Panel1, "Label2");
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2->setGeometry(240, 5, 80, 21);
    ComboBox2 = Make<QComboBox>(Panel1, "ComboBox2");
    ComboBox2->setGeometry(324, 5, 126, 21);
    // The dependencies' names vary with the chosen value, so they are renamed before the graph is
    // drawn.
    connect(ComboBox2, &QComboBox::activated, this, [this] {
        NameItems();
        DrawGraph();
    });

    CreateChart();

    Panel2 = Panel(this, "Panel2", ClientHeight - PanelHeight);
    Button1 = MakeButton(Panel2, "Button1", {159, 4, 153, 25}, QStringLiteral("Сохранить"));
    Button2 = MakeButton(Panel2, "Button2", {374, 4, 78, 25}, QStringLiteral("Закрыть"));
    connect(Button1, &QPushButton::clicked, this, &TForm2::N1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm2::Button2Click);
    CloseOnEscape(this);
    saver_ = new TRunner(this);
    // While shown the graph follows the set; hidden, it draws afresh when shown.
    redraw_ = new QTimer(this);
    // Starting a running timer begins its wait anew, so a burst of changes gives one redraw, 40 ms
    // after the last of them.
    redraw_->setSingleShot(true);
    redraw_->setInterval(RedrawDelayMs);
    connect(redraw_, &QTimer::timeout, this, &TForm2::DrawGraph);
    const auto follow = [this] {
        if (isVisible())
            redraw_->start();
    };
    // A note, a save or the next run's assumptions change nothing drawn; the runs' assumptions
    // change the check's and the plan's quantities.
    connect(&state_.SetChanges, &TSetChanges::changed, this,
            [follow](const quillmar::TSetChange& change) {
                using TKind = quillmar::TSetChange::TKind;
                if (change.kind == TKind::Runs || change.kind == TKind::RunAssumptions)
                    follow();
            });
    connect(&state_.SetChanges, &TSetChanges::shownChanged, this, follow);

    // Made larger, the chart takes the room; the buttons keep to the right end.
    auto* anchors = new TAnchors(this);
    anchors->Add(Panel1, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
    anchors->Add(Chart1, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    anchors->Add(Panel2, Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);
    // The buttons are children of Panel2 and keep their place within it, hence a second set of
    // anchors on the panel rather than the window.
    auto* buttons = new TAnchors(Panel2);
    for (QWidget* button : {Button1, Button2})
        buttons->Add(button, Qt::TopEdge | Qt::RightEdge);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(QStringLiteral("Сохранить"));
    N1->setObjectName(QStringLiteral("N1"));
    connect(N1, &QAction::triggered, this, &TForm2::N1Click);
    // With this policy the view emits a signal instead of handling the menu itself; the signal's
    // position is the widget's own and has to be mapped to the screen.
    Chart1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Chart1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(Chart1->mapToGlobal(at)); });
}

// The order matters: series and axes must belong to the chart before they can be attached to each
// other, and the view, marks and points are made on the finished chart.
void TForm2::CreateChart() {
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setFont(font());
    chart->legend()->setLabelColor(Qt::black);
    chart->setBackgroundRoundness(0);
    // The background fills the whole view, so that a picture drawn from the chart alone has
    // no unpainted border.
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setBackgroundBrush(FormBackground);
    chart->setPlotAreaBackgroundBrush(PlotBackground);
    chart->setPlotAreaBackgroundVisible(true);
    chart->setMargins({6, 4, 14, 4});
    chart->setFont(font());
    QFont titleFont = font();
    titleFont.setBold(true);
    titleFont.setPixelSize(12);
    chart->setTitleFont(titleFont);
    chart->setTitleBrush(Qt::black);
    chart->setTitle(QStringLiteral("График зависимости"));

    Series1 = new QLineSeries(chart);
    Series1->setObjectName(QStringLiteral("Series1"));
    Series1->setPen(QPen(LineColour, 2));
    Series1Pointer = new QScatterSeries(chart);
    Series1Pointer->setObjectName(QStringLiteral("Series1Pointer"));
    // A rotated rectangle is the diamond. This second series holds the same points as Series1,
    // since the line series draws only the line.
    Series1Pointer->setMarkerShape(QScatterSeries::MarkerShapeRotatedRectangle);
    Series1Pointer->setMarkerSize(DiamondSize);
    Series1Pointer->setPen(QPen(Qt::black, 1));
    chart->addSeries(Series1);
    chart->addSeries(Series1Pointer);

    LeftAxis = new QCategoryAxis(chart);
    BottomAxis = new QCategoryAxis(chart);
    for (QCategoryAxis* axis : {LeftAxis, BottomAxis}) {
        axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        axis->setLabelsFont(font());
        axis->setTitleFont(font());
        axis->setLabelsBrush(Qt::black);
        axis->setTitleBrush(Qt::black);
    }
    chart->addAxis(LeftAxis, Qt::AlignLeft);
    chart->addAxis(BottomAxis, Qt::AlignBottom);
    // Both series share the two axes, so a diamond falls on its line's vertex. The casts give the
    // list a single element type.
    for (QXYSeries* series :
         {static_cast<QXYSeries*>(Series1), static_cast<QXYSeries*>(Series1Pointer)}) {
        series->attachAxis(LeftAxis);
        series->attachAxis(BottomAxis);
    }

    Chart1 = new QChartView(chart, this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setFrameShape(QFrame::NoFrame);
    Chart1->setRenderHint(QPainter::Antialiasing);
    // The chart fills what the two panels leave: 342 - 2 * 33 = 276 pixels of height.
    Chart1->setGeometry(0, PanelHeight, ClientWidth, ClientHeight - 2 * PanelHeight);
    Series1Marks = new TChartMarks(chart, Series1);
    Series1Marks->setObjectName(QStringLiteral("Series1Marks"));
    Series1Points = new TChartPoints(chart, Series1);
    Series1Points->setObjectName(QStringLiteral("Series1Points"));
    connect(Series1Points, &TChartPoints::Hovered, this, &TForm2::ShowPointTip);
}

void TForm2::FormShow() {
    const quillmar::TLang& lang = state_.Lang();
    // The value box is filled and set first, because NameItems reads its index to name the
    // dependencies.
    ComboBox2->clear();
    for (const std::string& item : quillmar::GraphValueItems(lang))
        ComboBox2->addItem(Q(item));
    // The requested opening value serves one showing: exchange() puts 0 back, so a later plain
    // show starts at the first entry. The item below works the same way.
    ComboBox2->setCurrentIndex(std::exchange(openingValue_, 0));
    ComboBox1->clear();
    // Empty entries make the count right; NameItems only renames entries that exist.
    for (int i = 0; i < quillmar::DependencyCount; ++i)
        ComboBox1->addItem({});
    NameItems();
    ComboBox1->setCurrentIndex(std::exchange(openingItem_, 0));
    setWindowTitle(Q(lang.Buttons[quillmar::TButton::Graph]));
    Button1->setText(Q(lang.Buttons[quillmar::TButton::Save]));
    N1->setText(Q(lang.Buttons[quillmar::TButton::Save]));
    Button2->setText(Q(lang.Buttons[quillmar::TButton::Close]));
    Label1->setText(Q(lang.LabelCaptions[quillmar::TLabelCaption::Dependence]));
    Label2->setText(Q(lang.GraphValues[quillmar::TGraphValueText::Caption]));
    NameForReader(ComboBox1, Label1->text());
    NameForReader(ComboBox2, Label2->text());
    // Shortcuts are set after the captions, because a button's setText() replaces its shortcut
    // with the one the text defines, or with none.
    Button1->setShortcut(QKeySequence(Q(lang.AccessKeys[quillmar::TAccessKey::GraphSave])));
    Button2->setShortcut(QKeySequence(Q(lang.AccessKeys[quillmar::TAccessKey::GraphClose])));
    DrawGraph();
}

void TForm2::NameItems() {
    // An empty box has index -1, which is taken as the first value.
    const std::vector<std::string> items =
        quillmar::DependencyItems(state_.Lang(), std::max(ComboBox2->currentIndex(), 0));
    // Changing the text in place keeps the current choice. The list must have a name for each
    // entry of the box, as at() throws past its end.
    for (int i = 0; i < ComboBox1->count(); ++i)
        ComboBox1->setItemText(i, Q(items.at(static_cast<std::size_t>(i))));
}

void TForm2::DrawGraph() {
    // This drawing already takes in the latest changes, so a redraw still waiting would only
    // repeat it.
    redraw_->stop();
    quillmar::TDependencyGraph graph = quillmar::BuildDependencyGraph(
        state_.Set.Contents(), state_.Set.ShownGroups(), ComboBox1->currentIndex(), state_.Lang(),
        SystemNumberSeparators(), std::max(ComboBox2->currentIndex(), 0));

    Chart1->chart()->setTitle(Q(graph.title));
    NameForReader(Chart1, Q(graph.title),
                  Q(quillmar::GraphDescription(graph, state_.Lang(), SystemNumberSeparators())));
    SetScale(LeftAxis, graph.left);
    SetScale(BottomAxis, graph.bottom);
    xTitle_ = Q(graph.bottom.title);
    yTitle_ = Q(graph.left.title);

    QList<TChartLine> lines;
    QList<TMark> marks;
    // A line is a slice of graph.points: with first 3 and count 2 it takes points 3 and 4. A
    // negative colour stands for the lone line with no group, drawn in the pale LineColour with
    // diamonds in the item's own colour.
    for (const quillmar::TGraphLine& line : graph.lines) {
        // One line keeps the item's look; several take a colour each.
        const QColor colour = line.colour < 0 ? ColourOf(graph.points[line.first].colour, palette())
                                              : GroupColour(line.colour);
        TChartLine drawn{{}, QPen(line.colour < 0 ? LineColour : colour, 2), colour};
        drawn.values.reserve(static_cast<qsizetype>(line.count));
        for (std::size_t i = line.first; i < line.first + line.count; ++i) {
            const quillmar::TGraphPoint& p = graph.points[i];
            drawn.values.append({p.x, p.y});
            if (!p.mark.empty())
                marks.append({{p.x, p.y}, Q(p.mark)});
        }
        lines.append(std::move(drawn));
    }
    // Past the marked runs Qt's series would take seconds, and they draw one line: the points
    // draw the rest.
    const bool qtSeries = lines.size() == 1 && graph.points.size() <= quillmar::MarkedRunsLimit;
    // Copied here, and the colour read below, before the lines are moved into Series1Points. An
    // empty list clears what the Qt series showed before.
    const QList<QPointF> few = qtSeries ? lines.constFirst().values : QList<QPointF>{};
    Series1Pointer->setColor(qtSeries ? lines.constFirst().colour : QColor(Qt::black));
    Series1->replace(few);
    Series1Pointer->replace(few);
    Series1Points->SetLines(std::move(lines), !qtSeries);
    Series1Marks->SetMarks(std::move(marks));
    ShowLegend(graph);
    // Moved last, as the steps above still read the graph. ShowPointTip looks its index up in this
    // list.
    points_ = std::move(graph.points);
}

// Legend entries come from series without points, one for each line, which lend only a name and a
// pen. They are made afresh at each drawing.
void TForm2::ShowLegend(const quillmar::TDependencyGraph& graph) {
    QChart* chart = Chart1->chart();
    for (QLineSeries* series : std::as_const(legendSeries_)) {
        // removeSeries() hands ownership back to the caller, so the series has to be deleted here.
        chart->removeSeries(series);
        delete series;
    }
    legendSeries_.clear();
    if (!graph.legend) {
        chart->legend()->hide();
        return;
    }
    for (const quillmar::TGraphLine& line : graph.lines) {
        auto* series = new QLineSeries(chart);
        series->setObjectName(QStringLiteral("GroupLegend"));
        series->setName(Q(line.name));
        series->setPen(QPen(GroupColour(line.colour), 2));
        chart->addSeries(series);
        legendSeries_.append(series);
    }
    // The chart's own two series get markers as well, which would stand among the groups as extra
    // entries.
    for (QAbstractSeries* own :
         {static_cast<QAbstractSeries*>(Series1), static_cast<QAbstractSeries*>(Series1Pointer)})
        for (QLegendMarker* marker : chart->legend()->markers(own))
            marker->setVisible(false);
    chart->legend()->show();
}

// The run's number and both values with their units.
void TForm2::ShowPointTip(qsizetype index) {
    // An index outside the list, such as -1, clears the tip. The sign is tested first, since the
    // cast would turn a negative index into a huge one.
    if (index < 0 || static_cast<std::size_t>(index) >= points_.size()) {
        Series1Points->setToolTip({});
        QToolTip::hideText();
        return;
    }
    const quillmar::TGraphPoint& at = points_[static_cast<std::size_t>(index)];
    const quillmar::TNumberSeparators separators = SystemNumberSeparators();
    // The number fills %1 by itself; the four texts then go in together in one pass, so a title
    // that contains something like %4 is not taken for a placeholder.
    const QString text = QStringLiteral("№%1\n%2: %3\n%4: %5")
                             .arg(at.number)
                             .arg(xTitle_, Q(quillmar::FormatGrouped(at.x, separators)), yTitle_,
                                  Q(quillmar::FormatGrouped(at.y, separators)));
    // Kept on the item as well: when the cursor rests, the scene shows the tooltip of the item
    // under it and would hide one the item does not have.
    Series1Points->setToolTip(text);
    QToolTip::showText(QCursor::pos(), text, Chart1);
}

// A visible window changes at once, the value before the item so that the names fit. For a hidden
// one the choice is stored for FormShow, which refills the boxes and would lose an index set now.
void TForm2::ShowItem(int item, int value) {
    if (isVisible()) {
        ComboBox2->setCurrentIndex(value);
        NameItems();
        ComboBox1->setCurrentIndex(item);
        DrawGraph();
        return;
    }
    openingItem_ = item;
    openingValue_ = value;
    show();
}

void TForm2::N1Click() {
    // One save at a time: a click during a running one does nothing.
    if (saver_->Running())
        return;
    const quillmar::TLang& lang = state_.Lang();
    // Filters and suffixes stand in the order of TPictureFormat, because the chosen index is cast
    // to it below. A new format has to take the same place in all three, and the bound below must
    // name the last one.
    const auto choice = chooser_.ChooseSaveFile(
        this, {QStringLiteral("Graph_1"),
               {QStringLiteral("JPEG (*.jpg)"), QStringLiteral("BitMap (*.bmp)"),
                Q(lang.PictureFilters[quillmar::TPictureFilter::Png]) + QStringLiteral(" (*.png)"),
                Q(lang.PictureFilters[quillmar::TPictureFilter::Svg]) + QStringLiteral(" (*.svg)")},
               {QStringLiteral("jpg"), QStringLiteral("bmp"), QStringLiteral("png"),
                QStringLiteral("svg")}});
    if (!choice || choice->filterIndex < 0 || choice->filterIndex > int(TPictureFormat::Svg))
        return;
    std::string bytes;
    // The typed suffix outranks the filter: f.png with the JPEG filter selected is saved as PNG.
    const TPictureFormat format =
        PictureFormatFor(choice->path, TPictureFormat(choice->filterIndex));
    // Encoding reads the chart's widget, so it happens here on the window's thread; only the
    // finished bytes go to the background. A failure ends the save before the chosen file is
    // touched.
    if (const auto error = EncodeChart(*Chart1, format, bytes)) {
        ShowWriteError(this, choice->path, Q(*error));
        return;
    }
    // The task owns the bytes by move, as the local string is gone once this method returns.
    SaveInBackground(
        *saver_, this, lang, choice->path,
        [bytes = std::move(bytes)](const std::filesystem::path& path, std::stop_token stop) {
            return quillmar::WriteFileReplacing(path, bytes, std::move(stop));
        });
}

void TForm2::Button2Click() {
    // The window is hidden, not destroyed, so ShowItem can show it again; while hidden it ignores
    // changes of the set.
    hide();
}
