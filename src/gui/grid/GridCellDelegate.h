// Draws the grid's cells: a margin around the content, the picture above the
// caption in thumbnail cells, and no frame around the focus cell.
#pragma once

#include <QStyledItemDelegate>

inline constexpr int GRID_CELL_MARGIN = 8;

// Item roles of the grid's cells.
enum : int {
    CELL_DATA_ROLE = Qt::UserRole,              // the album index of the cell
    CELL_PICTURE_ABOVE_ROLE = Qt::UserRole + 1, // caption below the picture
};

class CGridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    static QStyleOptionViewItem ContentOption(const QStyleOptionViewItem& option,
                                              const QModelIndex& index);
};
