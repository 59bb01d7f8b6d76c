// CComboBox2: the history combo of the address and save-path boxes. It keeps
// every item ever added (the stored items); the drop-down list shows them all,
// sorted, and typing shows the stored items that contain the typed text in a
// list under the box while the typing goes on in the box.
#pragma once

#include <QComboBox>
#include <QStringList>

class QAbstractItemView;
class QCompleter;
class QKeyEvent;
class QMouseEvent;
class QStringListModel;

class CComboBox2 : public QComboBox {
    Q_OBJECT
public:
    explicit CComboBox2(QWidget* parent = nullptr);

    // Appends to the stored items; the visible lists are rebuilt when they open.
    void AddItem(const QString& text);
    const QStringList& StoredItems() const { return stored_; }
    // Empties the drop-down list; the text in the box stays.
    void ClearList();

    // The type-ahead list as last filtered, and whether it is open.
    QStringList FilteredItems() const;
    bool IsFilterListShown() const;

    QString EditText() const { return currentText(); }
    void SetEditText(const QString& text);

    void showPopup() override;

protected:
    // A press outside an open list (type-ahead or drop-down) closes it and
    // still reaches what was pressed (a button), so no click is lost to the
    // list; Enter with no entry chosen closes it and does what Enter does in
    // the box.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The user changed the text (after the type-ahead list was updated).
    void EditChanged(const QString& text);
    // An entry of the drop-down or type-ahead list was picked; its text is in the box.
    void HistoryPicked(const QString& text);

private:
    void FilterOnEdit(const QString& typed);
    // The list (or the frame around it) took the press or the key: true when it is handled here.
    bool PassEnterOn(QAbstractItemView* list, const QKeyEvent& key);
    bool PassPressOn(QWidget* list, const QMouseEvent& press);
    void CloseList(QWidget* list);

    QStringList stored_;
    QStringListModel* filtered_;
    QCompleter* completer_;
};
