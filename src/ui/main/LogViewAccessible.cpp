// SPDX-License-Identifier: GPL-3.0-or-later
#include "main/LogViewAccessible.h"

#include <algorithm>
#include <vector>

#include <QAccessibleWidget>
#include <QTextBoundaryFinder>

#include "main/LogView.h"
#include "widgets/Accessible.h"

namespace {

using TPos = TLogView::TPos;

// The length of UTF-8 text in UTF-16 code units, as QString counts them: one for each
// character, two for one beyond the basic plane.
qsizetype Utf16Length(std::string_view bytes) {
    qsizetype length = 0;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Each character counts once, at its first byte: continuation bytes, whose top two bits
        // are 10, add nothing. "Δ" is CE 94, so CE adds 1 and 94 is passed over; a four-byte
        // character starts at F0 or above and adds 2 for its surrogate pair.
        if ((byte & 0xC0) != 0x80)
            length += byte >= 0xF0 ? 2 : 1;
    }
    return length;
}

// The log as one text of lines joined by line feeds, as a screen reader counts it. Where each
// line starts is learnt as far as asked, once per log: a log of millions of lines costs
// nothing until a reader asks for it.
class TLogViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TLogViewAccessible(QWidget* view)
        : QAccessibleWidget(view, QAccessible::EditableText) {}

    // Qt's textInterface() asks through here, so without this answer a reader, and TellLogCursor
    // too, would find no text to work with.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    int characterCount() const override {
        const std::size_t lines = Lines();
        if (lines == 0)
            return 0;
        // The last line has no line feed after it, so the count ends with its text. Lines "ab" and
        // "c" start at 0 and 3 and count 4.
        return static_cast<int>(Start(lines - 1) + Utf16Length(View()->LineBytes(lines - 1)));
    }

    QString text(int startOffset, int endOffset) const override {
        return View()->Text(PosOf(startOffset), PosOf(endOffset));
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override {
        return Around(offset, boundary, 0, startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override {
        return Around(offset, boundary, -1, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override {
        return Around(offset, boundary, 1, startOffset, endOffset);
    }

    // The anchor may lie after the cursor when the selection was made backwards, so the two are
    // put in order here. An index other than 0, or an empty selection, leaves both ends at 0.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || selectionCount() == 0)
            return;
        const int anchor = OffsetOf(View()->Anchor());
        const int cursor = OffsetOf(View()->Cursor());
        *startOffset = std::min(anchor, cursor);
        *endOffset = std::max(anchor, cursor);
    }
    int selectionCount() const override { return View()->Anchor() == View()->Cursor() ? 0 : 1; }
    // The view holds one selection, so adding one replaces what was selected.
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    // Collapses the selection onto the cursor, which therefore stays where it is.
    void removeSelection(int) override { View()->Select(View()->Cursor(), View()->Cursor()); }
    void setSelection(int, int startOffset, int endOffset) override {
        // The start becomes the anchor and the end the cursor, so the cursor finishes at the
        // range's end.
        View()->Select(PosOf(startOffset), PosOf(endOffset));
    }
    int cursorPosition() const override { return OffsetOf(View()->Cursor()); }
    void setCursorPosition(int position) override {
        View()->Select(PosOf(position), PosOf(position));
    }

    // PlaceRect answers in viewport coordinates while accessibility works in screen coordinates;
    // only the corner needs mapping, the size stays.
    QRect characterRect(int offset) const override {
        const QRect place = View()->PlaceRect(PosOf(offset));
        return {View()->viewport()->mapToGlobal(place.topLeft()), place.size()};
    }
    int offsetAtPoint(const QPoint& point) const override {
        return OffsetOf(View()->PosAt(View()->viewport()->mapFromGlobal(point)));
    }
    // Goes by way of the cursor, so it also drops the current selection; the end index is not
    // used.
    void scrollToSubstring(int startIndex, int) override { setCursorPosition(startIndex); }
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return {};
    }

private:
    // The cast relies on Factory, which makes this interface only for widgets matched under the
    // class name TLogView.
    TLogView* View() const { return static_cast<TLogView*>(widget()); }
    std::size_t Lines() const { return View()->LineCount(); }

    // Where line i starts.
    qsizetype Start(std::size_t i) const {
        // Another log has other line lengths, so starts learnt from the former one must go before
        // any is used.
        if (generation_ != View()->Generation()) {
            generation_ = View()->Generation();
            starts_.clear();
        }
        // Extends the table from where it ended, so a line's length is added once however often
        // offsets are asked. The 1 is the line feed: lines "ab", "" and "c" start at 0, 3 and 4.
        while (starts_.size() <= i) {
            const std::size_t line = starts_.size();
            starts_.push_back(
                line == 0 ? 0 : starts_.back() + Utf16Length(View()->LineBytes(line - 1)) + 1);
        }
        return starts_[i];
    }

    int OffsetOf(TPos pos) const {
        return Lines() == 0 ? 0 : static_cast<int>(Start(pos.line) + pos.column);
    }

    TPos PosOf(int offset) const {
        const std::size_t lines = Lines();
        if (lines == 0 || offset <= 0)
            return {};
        // Fills the table up to the last line, which the search below needs: it takes an iterator
        // that many entries in.
        Start(lines - 1);
        const auto after = std::upper_bound(starts_.begin(), starts_.begin() + long(lines), offset);
        const auto line = static_cast<std::size_t>(after - starts_.begin()) - 1;
        // The limit puts an offset beyond the text at the end of the last line.
        return {line, std::min<qsizetype>(offset - starts_[line], View()->Line(line).size())};
    }

    // The piece of text of the boundary's kind at the offset, or the one before or after it.
    QString Around(int offset, QAccessible::TextBoundaryType boundary, int step, int* startOffset,
                   int* endOffset) const {
        *startOffset = *endOffset = -1;
        const int count = characterCount();
        // The whole text is a single piece, so nothing lies before or after it.
        if (boundary == QAccessible::NoBoundary) {
            *startOffset = 0;
            *endOffset = count;
            return step == 0 ? text(0, count) : QString();
        }
        // An offset equal to the count is accepted, as the cursor can stand after the last
        // character.
        if (count == 0 || offset < 0 || offset > count)
            return {};
        TPos pos = PosOf(offset);
        if (boundary != QAccessible::CharBoundary && boundary != QAccessible::WordBoundary) {
            // A sentence, a paragraph or a line: the log's line.
            const auto line = static_cast<std::ptrdiff_t>(pos.line) + step;
            // Signed arithmetic lets the line before the first come out as -1 and be refused here,
            // with both ends still -1.
            if (line < 0 || line >= static_cast<std::ptrdiff_t>(Lines()))
                return {};
            *startOffset = static_cast<int>(Start(std::size_t(line)));
            const QString text = View()->Line(std::size_t(line));
            *endOffset = *startOffset + int(text.size());
            return text;
        }
        const QString line = View()->Line(pos.line);
        const int lineStart = static_cast<int>(Start(pos.line));
        if (boundary == QAccessible::CharBoundary) {
            const int at = offset + step;
            // No character stands at the count itself, so step 0 there gives nothing while step -1
            // gives the last character.
            if (at < 0 || at >= count)
                return {};
            *startOffset = at;
            *endOffset = at + 1;
            return text(at, at + 1);
        }
        // Words within the line; the step goes to the neighbouring word of the same line.
        QTextBoundaryFinder words(QTextBoundaryFinder::Word, line);
        words.setPosition(pos.column);
        // In "ab cd" the boundaries are 0, 2, 3 and 5: column 4 moves back to 3 and the piece runs
        // to 5, "cd".
        if (!words.isAtBoundary())
            words.toPreviousBoundary();
        qsizetype from = words.position();
        for (int i = 0; i < std::abs(step); ++i)
            from = step > 0 ? words.toNextBoundary() : words.toPreviousBoundary();
        // The finder returns -1 when the line has no further boundary that way.
        if (from < 0)
            return {};
        words.setPosition(from);
        qsizetype to = words.toNextBoundary();
        // At the line's end no boundary follows, so the piece is empty and both ends equal the
        // offset.
        if (to < 0)
            to = line.size();
        *startOffset = lineStart + int(from);
        *endOffset = lineStart + int(to);
        return line.mid(from, to - from);
    }

    // The log that starts_ was measured from. Both are mutable because the reader's const queries
    // fill the table.
    mutable std::size_t generation_ = 0;
    mutable std::vector<qsizetype> starts_;
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (className == QLatin1String("TLogView") && object && object->isWidgetType())
        return new TLogViewAccessible(static_cast<QWidget*>(object));
    // Null tells Qt to go on looking for another interface for the object.
    return nullptr;
}

} // namespace

void InstallLogViewAccessible() {
    InstallAccessibleFactory(Factory);
}

void TellLogCursor(TLogView* view) {
    // Leaves early because cursorPosition may have to measure every line before the cursor, a cost
    // worth paying only for a listener.
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
    if (QAccessibleTextInterface* text = iface ? iface->textInterface() : nullptr) {
        QAccessibleTextCursorEvent event(view, text->cursorPosition());
        QAccessible::updateAccessibility(&event);
    }
}
