#include "ComboBox2.h"

#include "app/HistoryFilter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStringListModel>
#include <QWindow>

#include <algorithm>

namespace {

// The boxes show their lists sorted, whatever the order of the stored items.
QStringList SortedForDisplay(QStringList items) {
    std::stable_sort(items.begin(), items.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return items;
}

} // namespace

CComboBox2::CComboBox2(QWidget* parent)
    : QComboBox(parent), filtered_(new QStringListModel(this)),
      completer_(new QCompleter(filtered_, this)) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setDuplicatesEnabled(true);
    // The filtered list is ours: the completer only shows it, so typing stays in the box.
    completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer_->setCaseSensitivity(Qt::CaseInsensitive);
    lineEdit()->setCompleter(completer_);
    // The replay below is ours on every platform, never a second one of Qt's.
    completer_->popup()->setAttribute(Qt::WA_NoMouseReplay);
    completer_->popup()->installEventFilter(this);
    // The drop-down list passes clicks and Enter on in the same way; these
    // filters run before the list's own.
    view()->installEventFilter(this);
    view()->parentWidget()->setAttribute(Qt::WA_NoMouseReplay);
    view()->parentWidget()->installEventFilter(this);

    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        FilterOnEdit(text);
        emit EditChanged(text);
    });
    // The completer marks the entry that starts with the typed text, and Enter
    // would then replace what was typed. Nothing is marked until the user
    // moves into the list; this runs after the line edit has opened it.
    connect(
        lineEdit(), &QLineEdit::textEdited, this,
        [this] {
            if (completer_->popup())
                completer_->popup()->setCurrentIndex(QModelIndex());
        },
        Qt::QueuedConnection);
    connect(completer_, qOverload<const QString&>(&QCompleter::activated), this,
            [this](const QString& text) {
                SetEditText(text);
                emit HistoryPicked(text);
            });
    connect(this, &QComboBox::activated, this, [this](int index) {
        emit HistoryPicked(index >= 0 ? itemText(index) : currentText());
    });
}

void CComboBox2::AddItem(const QString& text) {
    stored_.append(text);
}

void CComboBox2::ClearList() {
    const QString text = currentText();
    const QSignalBlocker blocker(this);
    clear();
    setEditText(text);
}

QStringList CComboBox2::FilteredItems() const {
    return filtered_->stringList();
}

bool CComboBox2::IsFilterListShown() const {
    return completer_->popup() && completer_->popup()->isVisible();
}

void CComboBox2::SetEditText(const QString& text) {
    setEditText(text);
}

void CComboBox2::FilterOnEdit(const QString& typed) {
    const QStringList matches = SortedForDisplay(FilterHistoryItems(stored_, typed));
    filtered_->setStringList(matches);
    // The line edit opens the list after this (and closes it when nothing matches);
    // an empty text closes it here as well.
    if (matches.isEmpty() && completer_->popup())
        completer_->popup()->hide();
}

bool CComboBox2::eventFilter(QObject* watched, QEvent* event) {
    QAbstractItemView* typeAhead = completer_->popup();
    // The drop-down list lies in a frame of its own: presses outside arrive there.
    QWidget* dropDownFrame = view()->parentWidget();
    const bool isTypeAhead = watched == typeAhead;
    const bool isDropDown = watched == view() || (dropDownFrame && watched == dropDownFrame);
    if (!isTypeAhead && !isDropDown)
        return QComboBox::eventFilter(watched, event);
    QWidget* list = isTypeAhead ? static_cast<QWidget*>(typeAhead) : dropDownFrame;
    if (event->type() == QEvent::KeyPress &&
        PassEnterOn(isTypeAhead ? typeAhead : view(), *static_cast<QKeyEvent*>(event)))
        return true;
    if (event->type() == QEvent::MouseButtonPress &&
        PassPressOn(list, *static_cast<QMouseEvent*>(event)))
        return true;
    return QComboBox::eventFilter(watched, event);
}

void CComboBox2::CloseList(QWidget* list) {
    if (list == completer_->popup())
        list->hide();
    else
        hidePopup();
}

bool CComboBox2::PassEnterOn(QAbstractItemView* list, const QKeyEvent& key) {
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    if (!enter || list->currentIndex().isValid())
        return false; // a pick in the list
    // Enter on the typed text: the list closes and Enter does what it does
    // in the box (the window's default button), in one press.
    CloseList(list == view() ? view()->parentWidget() : list);
    QKeyEvent again(QEvent::KeyPress, key.key(), key.modifiers(), key.text());
    QCoreApplication::sendEvent(lineEdit(), &again);
    return true;
}

bool CComboBox2::PassPressOn(QWidget* list, const QMouseEvent& press) {
    const QPoint global = press.globalPosition().toPoint();
    if (list->rect().contains(list->mapFromGlobal(global)))
        return false; // a pick in the list
    CloseList(list);
    // The list held the mouse; what lies under the press gets it now, as if
    // the list had not been open. The box's own arrow only closes its list.
    // It goes to that widget's window, which delivers it as any press, so the
    // release that follows finds the widget pressed.
    QWidget* target = QApplication::widgetAt(global);
    QWindow* window = target ? target->window()->windowHandle() : nullptr;
    if (window && target != this && target != list && !list->isAncestorOf(target)) {
        const QPointF local = window->mapFromGlobal(press.globalPosition());
        QMouseEvent replay(QEvent::MouseButtonPress, local, local, press.globalPosition(),
                           press.button(), press.buttons(), press.modifiers());
        QCoreApplication::sendEvent(window, &replay);
    }
    return true;
}

void CComboBox2::showPopup() {
    // The drop-down list is rebuilt from the stored items each time it opens.
    const QString text = currentText();
    const QSignalBlocker blocker(this);
    clear();
    addItems(SortedForDisplay(stored_));
    setCurrentIndex(-1);
    setEditText(text);
    QComboBox::showPopup();
    // Nothing is marked until the user moves into the list, so that Enter
    // keeps the text in the box, as in the type-ahead list.
    view()->selectionModel()->clearCurrentIndex();
    view()->clearSelection();
}
