/*
 * Places widgets from a rectangle at a fixed design size plus anchors that say which window edges
 * each one follows. CKestrelDlg adds every control with AddControl and may correct rectangles
 * later through SetDesignRect. Qt then calls setGeometry on each resize, which works out all
 * places afresh from the stored design rectangles, so nothing drifts over many resizes.
 * minimumSize uses the same rectangles and anchors to tell how far the window may shrink.
 */
#include "AnchoredLayout.h"

#include "ControlIds.h"

#include <QWidget>

#include <algorithm>

namespace {

// What the growing controls keep at the least, so that every control stays
// usable on a small screen.
constexpr int kLeastGridHeight = 90;
constexpr int kLeastBoxWidth = 160;

} // namespace

ST_ANCHORS MainWindowAnchors(int controlId) {
    switch (controlId) {
    case IDC_ADDRESS:
    case IDC_SAVE_PATH:
    case IDC_NOTICE:
    case IDC_PROGRESS:
        return {.growWidth = true};
    case IDC_ALBUM_GROUP:
    case IDC_GRID:
        return {.growWidth = true, .growHeight = true};
    case IDC_GET_LIST:
    case IDC_DOWNLOAD:
    case IDC_CHOOSE_FOLDER:
    case IDC_OPEN_FOLDER:
    case IDC_SELECT_ALL:
    case IDC_THUMBNAIL_MODE:
    case IDC_SORT_LINK1:
    case IDC_SORT_LINK2:
    case IDC_SORT_LINK3:
    case IDC_FIND_LINK:
    case IDC_FILTER_LINK:
    case IDC_EXPORT_LINK:
        return {.followRight = true};
    case IDC_VERSION_TEXT:
    case IDC_UPDATE_LINK:
        return {.followBottom = true};
    case IDC_MAKER_LINK:
        return {.followRight = true, .followBottom = true};
    // The rest, such as the source combos and the status line, stays at its distance from the top
    // left corner.
    default:
        return {};
    }
}

CAnchoredLayout::CAnchoredLayout(QWidget* parent, QSize designSize)
    : QLayout(parent), designSize_(designSize) {
    setContentsMargins(0, 0, 0, 0);
}

// Deleting a QWidgetItem leaves its widget alone; the widgets belong to their Qt parent.
CAnchoredLayout::~CAnchoredLayout() = default;

// The widget must already be a child of the layout's parent, as it is not reparented here.
void CAnchoredLayout::AddControl(QWidget* widget, QRect designRect, ST_ANCHORS anchors) {
    auto entry = std::make_shared<ST_ENTRY>();
    entry->item = std::make_unique<QWidgetItem>(widget);
    entry->designRect = designRect;
    entry->anchors = anchors;
    entries_.append(std::move(entry));
    widget->setGeometry(designRect);
    invalidate();
}

QRect CAnchoredLayout::DesignRect(const QWidget* widget) const {
    for (const auto& entry : entries_) {
        if (entry->item->widget() == widget)
            return entry->designRect;
    }
    return {};
}

void CAnchoredLayout::SetDesignRect(const QWidget* widget, QRect designRect) {
    for (const auto& entry : entries_) {
        if (entry->item->widget() == widget)
            entry->designRect = designRect;
    }
    // At once, at the size the controls' widget has now.
    const QWidget* owner = parentWidget();
    // With no area yet there is nothing to place; the next setGeometry picks up the new rectangle.
    if (owner && !owner->rect().isEmpty())
        setGeometry(owner->rect());
}

void CAnchoredLayout::addItem(QLayoutItem* item) {
    // Only AddControl places controls; anything else keeps its design place.
    auto entry = std::make_shared<ST_ENTRY>();
    entry->item.reset(item);
    entry->designRect = item->geometry();
    entries_.append(std::move(entry));
}

// Qt walks a layout by index until it gets null, so an index out of range must give null.
QLayoutItem* CAnchoredLayout::itemAt(int index) const {
    return index >= 0 && index < entries_.size() ? entries_.at(index)->item.get() : nullptr;
}

QLayoutItem* CAnchoredLayout::takeAt(int index) {
    if (index < 0 || index >= entries_.size())
        return nullptr;
    // Released before the entry goes, or removing the entry would delete the item the caller now
    // owns.
    QLayoutItem* item = entries_.at(index)->item.release();
    entries_.removeAt(index);
    return item;
}

int CAnchoredLayout::count() const {
    return static_cast<int>(entries_.size());
}

QSize CAnchoredLayout::sizeHint() const {
    return designSize_;
}

QSize CAnchoredLayout::minimumSize() const {
    // The grid (and the boxes beside the buttons) shrink down to their least.
    int spareHeight = designSize_.height();
    int spareWidth = designSize_.width();
    // The growing control with the least to spare decides. With a design height of 600, a grid of
    // 400 spares 310 and a group frame of 430 spares 340, so the minimum height is 290.
    for (const auto& entry : entries_) {
        if (entry->anchors.growHeight)
            spareHeight = std::min(spareHeight, entry->designRect.height() - kLeastGridHeight);
        if (entry->anchors.growWidth)
            spareWidth = std::min(spareWidth, entry->designRect.width() - kLeastBoxWidth);
    }
    // A control already below its least gives a negative spare, which counts as 0, so the minimum
    // never exceeds the design size.
    return {designSize_.width() - std::max(0, spareWidth),
            designSize_.height() - std::max(0, spareHeight)};
}

void CAnchoredLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    // Negative when the window is smaller than the design size: the same sums then shrink controls
    // or move them back.
    const int dx = rect.width() - designSize_.width();
    const int dy = rect.height() - designSize_.height();
    for (const auto& entry : entries_) {
        QWidget* widget = entry->item->widget();
        if (!widget)
            continue;
        QRect place = entry->designRect.translated(rect.topLeft());
        const ST_ANCHORS& anchors = entry->anchors;
        if (anchors.followRight)
            place.translate(dx, 0);
        if (anchors.followBottom)
            place.translate(0, dy);
        // At 100 pixels over the design width a box of 400 becomes 500 wide, while a button
        // following the right edge moves by 100, so the gap between them stays.
        if (anchors.growWidth)
            place.setWidth(std::max(1, place.width() + dx));
        if (anchors.growHeight)
            place.setHeight(std::max(1, place.height() + dy));
        // Hidden controls too: they show up in their place.
        widget->setGeometry(place);
    }
}
