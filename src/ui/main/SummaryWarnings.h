// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>

#include <QStyledItemDelegate>

class TValueListEditor;

// Marks the summary grid's rows that the mode check finds implausible with a warning sign at
// the row's right end, the row's text unchanged; pointing at the sign tells why in one line,
// clicking it asks for the check.
class TSummaryWarnings : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Draws the value column of grid.
    explicit TSummaryWarnings(TValueListEditor* grid);

    // One text per summary row, empty where the check has nothing to say.
    void Mark(const std::array<std::string, 6>& warnings);
    // The warning of a row, empty when it has none.
    QString WarningOf(int row) const;
    // Where the sign of a row is drawn, in the grid's viewport; empty when it has none.
    QRect SignRect(int row) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

signals:
    void SignClicked();

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    TValueListEditor* grid_;
};
