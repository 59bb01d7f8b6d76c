#include "ComboBox2.h"

#include "app/HistoryFilter.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QStringListModel>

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

void CComboBox2::showPopup() {
    // The drop-down list is rebuilt from the stored items each time it opens.
    const QString text = currentText();
    const QSignalBlocker blocker(this);
    clear();
    addItems(SortedForDisplay(stored_));
    setCurrentIndex(-1);
    setEditText(text);
    QComboBox::showPopup();
}
