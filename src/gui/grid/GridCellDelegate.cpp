#include "grid/GridCellDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace {

// The style already keeps text this far from the sides of its rectangle;
// the cell margin counts it in.
int StyleTextMargin(const QStyleOptionViewItem& option) {
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
}

QMargins ContentMargins(const QStyleOptionViewItem& option) {
    const int horizontal = std::max(0, GRID_CELL_MARGIN - StyleTextMargin(option));
    return {horizontal, GRID_CELL_MARGIN, horizontal, GRID_CELL_MARGIN};
}

} // namespace

QStyleOptionViewItem CGridCellDelegate::ContentOption(const QStyleOptionViewItem& option,
                                                      const QModelIndex& index) {
    QStyleOptionViewItem content = option;
    content.state &= ~QStyle::State_HasFocus;
    if (index.data(CELL_PICTURE_ABOVE_ROLE).toBool()) {
        content.decorationPosition = QStyleOptionViewItem::Top;
        // Centred in a cell exactly as wide as the picture and its margin:
        // the picture's left edge lines up with the caption's.
        content.decorationAlignment = Qt::AlignHCenter | Qt::AlignTop;
        content.displayAlignment = Qt::AlignLeft | Qt::AlignTop;
    }
    return content;
}

void CGridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    // The selection colour fills the whole cell, margin included.
    QStyleOptionViewItem panel = option;
    initStyleOption(&panel, index);
    panel.state &= ~QStyle::State_HasFocus;
    const QStyle* style = panel.widget ? panel.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &panel, painter, panel.widget);

    QStyleOptionViewItem content = ContentOption(option, index);
    content.rect = option.rect.marginsRemoved(ContentMargins(option));
    QStyledItemDelegate::paint(painter, content, index);
}

QSize CGridCellDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    return QStyledItemDelegate::sizeHint(ContentOption(option, index), index)
        .grownBy(ContentMargins(option));
}
