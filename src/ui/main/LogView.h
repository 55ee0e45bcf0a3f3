// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>

#include <QAbstractScrollArea>

#include "solver/CalcLog.h"

class QMenu;
class QTextLayout;

// The calculation log, read-only, as a memo shows it: the vertical scroll bar always on, mouse
// and keyboard selection, Ctrl+A and Ctrl+C, Ctrl+Home and Ctrl+End, PageUp and PageDown. Only
// the lines in view are laid out and painted, so a log of millions of lines shows as fast as a
// short one. A run may still be writing the log: Refresh takes in the lines written since.
class TLogView : public QAbstractScrollArea {
    Q_OBJECT
public:
    // A place between characters: a line and a column in that line's UTF-16 text.
    struct TPos {
        std::size_t line = 0;
        qsizetype column = 0;
        bool operator==(const TPos&) const = default;
        bool operator<(const TPos& other) const {
            return line != other.line ? line < other.line : column < other.column;
        }
    };

    explicit TLogView(QWidget* parent);

    // Shows log from its start; nothing for an empty pointer.
    void SetLog(std::shared_ptr<const quillmar::TCalcLog> log);
    // Takes in the lines written since the last call; a view at its end stays at its end.
    void Refresh();
    std::size_t LineCount() const { return lines_; }
    // Line i of those taken in, without its break.
    QString Line(std::size_t i) const;
    // The lines taken in, or the selected part of them, with a line feed between lines.
    QString PlainText() const;
    QString SelectedText() const;
    void SelectAll();
    // Puts the selected text on the clipboard; nothing when nothing is selected.
    void CopySelection();
    // The texts of the right-click menu, in the interface's language.
    void SetMenuTexts(const QString& copy, const QString& selectAll);
    // The right-click menu, owned by the caller.
    QMenu* CreateContextMenu();

    // For a screen reader: line i's bytes, the text between two places, the cursor and the
    // selection's other end, a new selection, where a place is drawn (in the viewport) and the
    // place under a point of the viewport.
    std::string_view LineBytes(std::size_t i) const { return log_->Lines()[i]; }
    // Counts the logs shown, so that what was learnt of one is not taken for the next's.
    std::size_t Generation() const { return generation_; }
    QString Text(TPos from, TPos to) const;
    TPos Cursor() const { return cursor_; }
    TPos Anchor() const { return anchor_; }
    void Select(TPos anchor, TPos cursor);
    QRect PlaceRect(TPos pos) const;
    TPos PosAt(const QPoint& point) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int LineHeight() const;
    int VisibleRows() const;
    void UpdateScrollRange();
    void LayOut(QTextLayout& layout) const;
    TPos End() const;
    TPos Clamped(std::ptrdiff_t line, qsizetype column) const;
    void MoveCursor(TPos to, bool extend);
    void EnsureVisible(TPos pos);

    std::shared_ptr<const quillmar::TCalcLog> log_;
    std::size_t lines_ = 0; // taken in so far; the view shows no more than these
    std::size_t generation_ = 0;
    TPos anchor_;
    TPos cursor_;
    int widest_ = 0; // the widest line painted so far, for the horizontal scroll range
    QString copyText_;
    QString selectAllText_;
};
