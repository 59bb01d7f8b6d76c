// The small borderless window of the album list's search (modeless, kept
// for the life of the main window) and filter prompt (modal): one class,
// two modes.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QPointer>

class CMyGridCtrl;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CDlgFind : public QDialog {
    Q_OBJECT
public:
    enum : int {
        FILTER_MODE = 0, // modal prompt; 1006 accepts the keyword
        SEARCH_MODE = 1, // modeless; 1701 and 1006 search the grid
    };

    explicit CDlgFind(QWidget* owner = nullptr);

    void SetGrid(CMyGridCtrl* grid);
    // Shows or hides the search controls and names the default button.
    void SetMode(int mode);
    int Mode() const { return mode_; }
    // The keyword accepted in filter mode (trimmed; may be empty).
    QString Keyword() const { return keyword_; }

    void OnPrevious(); // 1701 "上一个"
    void OnNext();     // 1006 "下一个" / "筛选"
    void OnClose();    // 1699 "×"
    void reject() override;

protected:
    // The window has no caption bar: it is dragged from anywhere on its surface.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString TrimmedKeyword() const;
    int SearchStartRow() const;

    QPointer<CMyGridCtrl> grid_;
    int mode_ = SEARCH_MODE;
    QString keyword_;
    QPoint dragOffset_;
    bool dragging_ = false;

    // Children of the dialog.
    QLineEdit* keywordEdit_ = nullptr;
    QCheckBox* caseBox_ = nullptr;
    QCheckBox* wholeCellBox_ = nullptr;
    QPushButton* previousButton_ = nullptr;
    QPushButton* nextButton_ = nullptr;
};
