// SPDX-License-Identifier: GPL-3.0-or-later
#include "main/LogView.h"

#include <algorithm>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>

#include "main/LogViewAccessible.h"

namespace {

// The margin a plain-text document keeps around its text.
constexpr int Margin = 4;

} // namespace

// The view holds no text of its own. It reads lines from the shared log and lays out just those it
// paints or measures, so a long log costs little to show. lines_ is the count taken at the last
// Refresh, and positions are kept within it.
TLogView::TLogView(QWidget* parent) : QAbstractScrollArea(parent) {
    InstallLogViewAccessible();
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setCursor(Qt::IBeamCursor);
    UpdateScrollRange();
}

// Positions and the widest line belong to the old log, so they are cleared before the new one is
// read. A kept position could point past the new log's last line, which Line does not check.
void TLogView::SetLog(std::shared_ptr<const quillmar::TCalcLog> log) {
    log_ = std::move(log);
    ++generation_;
    lines_ = 0;
    anchor_ = cursor_ = {};
    widest_ = 0;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    Refresh();
}

void TLogView::Refresh() {
    QScrollBar* bar = verticalScrollBar();
    // Asked before the range grows, or the old end would no longer count as the end. With 100
    // lines and 20 rows the maximum is 80: a bar at 80 follows to 90 when 10 lines arrive, while a
    // bar at 50 stays there.
    const bool atEnd = bar->value() >= bar->maximum();
    lines_ = log_ ? log_->LineCount() : 0;
    UpdateScrollRange();
    if (atEnd)
        bar->setValue(bar->maximum());
    viewport()->update();
}

QString TLogView::PlainText() const {
    return lines_ == 0 ? QString() : Text({}, End());
}

QString TLogView::SelectedText() const {
    // The cursor lies before the anchor when the selection was made backwards, while Text needs
    // its start first.
    return Text(std::min(anchor_, cursor_), std::max(anchor_, cursor_));
}

void TLogView::SelectAll() {
    Select({}, End());
}

void TLogView::Select(TPos anchor, TPos cursor) {
    // The anchor is set first, and MoveCursor then extends from it. Both ends are clamped, so a
    // place outside the log becomes the nearest one in it.
    anchor_ = Clamped(static_cast<std::ptrdiff_t>(anchor.line), anchor.column);
    MoveCursor(Clamped(static_cast<std::ptrdiff_t>(cursor.line), cursor.column), true);
}

QRect TLogView::PlaceRect(TPos pos) const {
    if (lines_ == 0)
        return {};
    const auto first = static_cast<std::size_t>(verticalScrollBar()->value());
    QTextLayout layout(Line(pos.line));
    LayOut(layout);
    const int x = Margin - horizontalScrollBar()->value() +
                  static_cast<int>(layout.lineAt(0).cursorToX(static_cast<int>(pos.column)));
    const int y = Margin + (static_cast<int>(pos.line) - static_cast<int>(first)) * LineHeight();
    return {x, y, fontMetrics().averageCharWidth(), LineHeight()};
}

void TLogView::CopySelection() {
    if (anchor_ != cursor_)
        QApplication::clipboard()->setText(SelectedText());
}

// The texts are read when a menu is built, so a menu already open keeps its old ones.
void TLogView::SetMenuTexts(const QString& copy, const QString& selectAll) {
    copyText_ = copy;
    selectAllText_ = selectAll;
}

// Built afresh at each call, so the enabled entries match the selection and log of that moment.
// The caller sees to its deletion; otherwise it lives as long as the view.
QMenu* TLogView::CreateContextMenu() {
    auto* menu = new QMenu(this);
    QAction* copy = menu->addAction(copyText_, QKeySequence::Copy, this, &TLogView::CopySelection);
    copy->setEnabled(anchor_ != cursor_);
    QAction* all =
        menu->addAction(selectAllText_, QKeySequence::SelectAll, this, &TLogView::SelectAll);
    all->setEnabled(lines_ > 0);
    return menu;
}

void TLogView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = CreateContextMenu();
    // popup returns at once, so the menu has to outlive this function and delete itself when
    // closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// Needs a log and an index within it; neither is checked. The bytes are decoded from UTF-8, so
// columns count QString's UTF-16 units, not bytes.
QString TLogView::Line(std::size_t i) const {
    const std::string_view line = log_->Lines()[i];
    return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
}

QString TLogView::Text(TPos from, TPos to) const {
    // Returns before log_ is touched, so an empty selection works with no log set.
    if (from == to)
        return {};
    const auto lines = log_->Lines();
    QString text;
    // An estimate to avoid repeated growth. Subtracting the pointers relies on the lines lying in
    // order in one buffer.
    text.reserve(static_cast<qsizetype>(lines[to.line].data() - lines[from.line].data()) +
                 to.column + 1);
    for (std::size_t i = from.line; i <= to.line; ++i) {
        const std::string_view bytes = lines[i];
        const QString line = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
        const qsizetype begin = i == from.line ? from.column : 0;
        const qsizetype end = i == to.line ? to.column : line.size();
        text += QStringView(line).mid(begin, end - begin);
        if (i != to.line)
            text += QLatin1Char('\n');
    }
    return text;
}

int TLogView::LineHeight() const {
    return fontMetrics().height();
}

// Counts whole rows only: a height of 100 with 16-pixel lines gives (100 - 4) / 16 = 6. At least
// 1, so paging still moves in a tiny window.
int TLogView::VisibleRows() const {
    return std::max(1, (viewport()->height() - Margin) / LineHeight());
}

void TLogView::UpdateScrollRange() {
    const int rows = VisibleRows();
    QScrollBar* bar = verticalScrollBar();
    // The vertical bar counts lines, not pixels. The subtraction is signed because 5 lines less 20
    // rows would wrap round in an unsigned type.
    bar->setRange(0, static_cast<int>(
                         std::max<std::ptrdiff_t>(0, static_cast<std::ptrdiff_t>(lines_) - rows)));
    bar->setPageStep(rows);
    bar->setSingleStep(1);
    QScrollBar* across = horizontalScrollBar();
    // This bar counts pixels: a widest line of 500 in a viewport of 400 gives 500 + 8 - 400 = 108.
    across->setRange(0, std::max(0, widest_ + 2 * Margin - viewport()->width()));
    across->setPageStep(viewport()->width());
}

// Without wrapping a log line is always one layout line, which is why callers read lineAt(0)
// alone.
void TLogView::LayOut(QTextLayout& layout) const {
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setFont(font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
}

void TLogView::paintEvent(QPaintEvent*) {
    if (!log_ || lines_ == 0)
        return;
    QPainter painter(viewport());
    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
    QTextCharFormat selected;
    selected.setBackground(palette().brush(group, QPalette::Highlight));
    selected.setForeground(palette().brush(group, QPalette::HighlightedText));
    const TPos from = std::min(anchor_, cursor_);
    const TPos to = std::max(anchor_, cursor_);
    const int x = Margin - horizontalScrollBar()->value();
    const auto first = static_cast<std::size_t>(verticalScrollBar()->value());
    const std::size_t last = std::min(lines_, first + static_cast<std::size_t>(VisibleRows()) + 2);
    const int widest = widest_;

    const auto lines = log_->Lines();
    for (std::size_t i = first; i < last; ++i) {
        const std::string_view bytes = lines[i];
        QTextLayout layout(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
        LayOut(layout);
        const QPointF at(x, Margin + static_cast<int>(i - first) * LineHeight());
        QList<QTextLayout::FormatRange> selections;
        if (from != to && from.line <= i && i <= to.line) {
            const qsizetype begin = i == from.line ? from.column : 0;
            const qsizetype end = i == to.line ? to.column : layout.text().size();
            selections.append({static_cast<int>(begin), static_cast<int>(end - begin), selected});
            // A selected line break shows as a space's width after the text.
            if (i != to.line)
                painter.fillRect(QRectF(at.x() + layout.lineAt(0).naturalTextWidth(), at.y(),
                                        fontMetrics().horizontalAdvance(QLatin1Char(' ')),
                                        LineHeight()),
                                 selected.background());
        }
        layout.draw(&painter, at, selections);
        // Drawn after the text so that it lies on top, and only while the view has the focus.
        if (hasFocus() && i == cursor_.line)
            layout.drawCursor(&painter, at, static_cast<int>(cursor_.column));
        // The width is learned from the lines painted so far, since measuring the whole log would
        // mean laying all of it out. The added pixel makes up for the fraction the cast cuts off.
        widest_ = std::max(widest_, static_cast<int>(layout.lineAt(0).naturalTextWidth()) + 1);
    }
    // Wider lines came into view: the horizontal range grows once this paint is over.
    if (widest_ != widest)
        QMetaObject::invokeMethod(this, &TLogView::UpdateScrollRange, Qt::QueuedConnection);
}

void TLogView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRange();
}

// The vertical distance is in lines, not pixels, so the picture cannot simply be shifted by it and
// is painted again.
void TLogView::scrollContentsBy(int, int) {
    viewport()->update();
}

TLogView::TPos TLogView::End() const {
    if (lines_ == 0)
        return {};
    return {lines_ - 1, Line(lines_ - 1).size()};
}

TLogView::TPos TLogView::Clamped(std::ptrdiff_t line, qsizetype column) const {
    if (lines_ == 0)
        return {};
    const auto i = static_cast<std::size_t>(
        std::clamp<std::ptrdiff_t>(line, 0, static_cast<std::ptrdiff_t>(lines_) - 1));
    return {i, std::clamp<qsizetype>(column, 0, Line(i).size())};
}

TLogView::TPos TLogView::PosAt(const QPoint& point) const {
    if (lines_ == 0)
        return {};
    // Tested separately because integer division rounds towards zero: a point 2 pixels above the
    // text would give row 0 instead of -1.
    const std::ptrdiff_t row = (point.y() - Margin) < 0 ? -1 : (point.y() - Margin) / LineHeight();
    const TPos line = Clamped(verticalScrollBar()->value() + row, 0);
    // Above the very first line the answer is its start, whatever the horizontal place.
    if (row < 0 && line.line == 0)
        return line;
    QTextLayout layout(Line(line.line));
    LayOut(layout);
    const qreal x = point.x() - Margin + horizontalScrollBar()->value();
    return {line.line, layout.lineAt(0).xToCursor(x)};
}

// The place must already be valid, since EnsureVisible lays out its line. Without extend the
// anchor comes along, which drops the selection.
void TLogView::MoveCursor(TPos to, bool extend) {
    cursor_ = to;
    if (!extend)
        anchor_ = to;
    EnsureVisible(to);
    viewport()->update();
    TellLogCursor(this);
}

void TLogView::EnsureVisible(TPos pos) {
    QScrollBar* bar = verticalScrollBar();
    const auto line = static_cast<int>(pos.line);
    if (line < bar->value())
        bar->setValue(line);
    else if (line >= bar->value() + VisibleRows())
        bar->setValue(line - VisibleRows() + 1);
    if (lines_ == 0)
        return;
    QTextLayout layout(Line(pos.line));
    LayOut(layout);
    const int x = static_cast<int>(layout.lineAt(0).cursorToX(static_cast<int>(pos.column)));
    QScrollBar* across = horizontalScrollBar();
    const int width = viewport()->width() - 2 * Margin;
    if (x < across->value())
        across->setValue(x);
    else if (x > across->value() + width) {
        // This line may not have been painted yet, so the range may be too short and the bar would
        // stop early. In a viewport of 400, x = 1000 makes the widest at least 1001 and the
        // maximum at least 609, enough for the 608 set below.
        widest_ = std::max(widest_, x + 1);
        UpdateScrollRange();
        across->setValue(x - width);
    }
}

void TLogView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        CopySelection();
        return;
    }
    // An empty log has no line for the cursor to move along.
    if (lines_ == 0)
        return QAbstractScrollArea::keyPressEvent(event);
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const bool whole = event->modifiers() & Qt::ControlModifier;
    const auto line = static_cast<std::ptrdiff_t>(cursor_.line);
    const std::ptrdiff_t page = VisibleRows();
    switch (event->key()) {
    case Qt::Key_Up:
        // The clamped column is the one kept, so passing through a shorter line moves the cursor
        // left for the lines after it too.
        MoveCursor(Clamped(line - 1, cursor_.column), extend);
        break;
    case Qt::Key_Down:
        MoveCursor(Clamped(line + 1, cursor_.column), extend);
        break;
    case Qt::Key_Left:
        MoveCursor(cursor_.column > 0 || line == 0
                       ? Clamped(line, cursor_.column - 1)
                       : Clamped(line - 1, Line(cursor_.line - 1).size()),
                   extend);
        break;
    case Qt::Key_Right:
        // Past the end of a line this goes to the start of the next; on the last line clamping
        // holds the cursor at the end.
        MoveCursor(cursor_.column < Line(cursor_.line).size() || cursor_.line + 1 >= lines_
                       ? Clamped(line, cursor_.column + 1)
                       : Clamped(line + 1, 0),
                   extend);
        break;
    case Qt::Key_Home:
        MoveCursor(whole ? TPos{} : Clamped(line, 0), extend);
        break;
    case Qt::Key_End:
        MoveCursor(whole ? End() : Clamped(line, Line(cursor_.line).size()), extend);
        break;
    case Qt::Key_PageUp:
        verticalScrollBar()->setValue(verticalScrollBar()->value() - static_cast<int>(page));
        MoveCursor(Clamped(line - page, cursor_.column), extend);
        break;
    case Qt::Key_PageDown:
        verticalScrollBar()->setValue(verticalScrollBar()->value() + static_cast<int>(page));
        MoveCursor(Clamped(line + page, cursor_.column), extend);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void TLogView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    // With Shift held the old anchor stays, so the click extends the selection to the point.
    MoveCursor(PosAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void TLogView::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton))
        return QAbstractScrollArea::mouseMoveEvent(event);
    // Dragging past an edge scrolls a line at a time.
    QPoint point = event->position().toPoint();
    // The point is moved to just one row outside the view, however far the mouse has gone. Above,
    // PosAt then gets row -1; below, it gets row VisibleRows(), the first past the whole rows.
    // MoveCursor scrolls that line into view.
    if (point.y() < 0)
        point.setY(-LineHeight() + Margin);
    else if (point.y() >= viewport()->height())
        point.setY(Margin + VisibleRows() * LineHeight());
    MoveCursor(PosAt(point), true);
}

void TLogView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // The selection's colours and the cursor depend on the focus, so gaining or losing it needs a
    // repaint.
    viewport()->update();
}

void TLogView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}
