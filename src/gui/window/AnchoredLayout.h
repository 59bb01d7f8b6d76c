// CAnchoredLayout: the controls of the main window where the template puts
// them, following the window's size. Each control keeps its template place
// and grows or moves with the right and bottom edges as its anchors say:
// the album grid and the boxes take the extra space, the buttons beside
// them move along, and on a smaller window the grid gives up its room first.
#pragma once

#include <QLayout>
#include <QList>
#include <QRect>

#include <memory>

struct ST_ANCHORS {
    bool growWidth = false;
    bool growHeight = false;
    bool followRight = false;  // moves with the right edge
    bool followBottom = false; // moves with the bottom edge
};

// How a control of the main window follows the window's size.
ST_ANCHORS MainWindowAnchors(int controlId);

class CAnchoredLayout : public QLayout {
    Q_OBJECT
public:
    // designSize: the size the template places the controls in.
    CAnchoredLayout(QWidget* parent, QSize designSize);
    ~CAnchoredLayout() override;

    void AddControl(QWidget* widget, QRect designRect, ST_ANCHORS anchors);
    QSize DesignSize() const { return designSize_; }
    // A control's place at the design size; moving it there places it anew.
    QRect DesignRect(const QWidget* widget) const;
    void SetDesignRect(const QWidget* widget, QRect designRect);

    // QLayout
    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct ST_ENTRY {
        std::unique_ptr<QLayoutItem> item;
        QRect designRect;
        ST_ANCHORS anchors;
    };
    QSize designSize_;
    QList<std::shared_ptr<ST_ENTRY>> entries_;
};
