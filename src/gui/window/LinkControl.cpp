#include "LinkControl.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace {

const QString kOpenMark = QStringLiteral("<a>");
const QString kCloseMark = QStringLiteral("</a>");

} // namespace

CLinkControl::CLinkControl(const QString& linkText, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    setOpenExternalLinks(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QLabel::linkActivated, this, [this] { emit Clicked(); });
    SetLinkText(linkText);
}

void CLinkControl::SetLinkText(const QString& linkText) {
    linkText_ = linkText;
    Render();
}

void CLinkControl::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        Render();
}

void CLinkControl::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (isEnabled() && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        event->accept();
        emit Clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

bool CLinkControl::focusNextPrevChild(bool next) {
    return QWidget::focusNextPrevChild(next);
}

void CLinkControl::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.state |= QStyle::State_KeyboardFocusChange;
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}

void CLinkControl::Render() {
    if (!isEnabled()) {
        // The label stays in rich text format when greyed, so plain text needs escaping here too.
        setText(PlainText().toHtmlEscaped());
        return;
    }
    const QString& linkText = linkText_;
    // Only the link marks are markup; everything else is shown as it stands.
    QString html;
    // With an opening mark at 5, inner is 8; a closing mark at 12 makes characters 8 to 11 the
    // link, and from moves on to 16.
    qsizetype from = 0;
    while (from < linkText.size()) {
        const qsizetype open = linkText.indexOf(kOpenMark, from);
        if (open < 0) {
            html += linkText.mid(from).toHtmlEscaped();
            break;
        }
        html += linkText.mid(from, open - from).toHtmlEscaped();
        const qsizetype inner = open + kOpenMark.size();
        qsizetype close = linkText.indexOf(kCloseMark, inner);
        // Without a closing mark the link runs to the end of the text, and from then lands past
        // the end, which stops the loop.
        if (close < 0)
            close = linkText.size();
        html += QStringLiteral("<a href=\"#\">") +
                linkText.mid(inner, close - inner).toHtmlEscaped() + QStringLiteral("</a>");
        from = close + kCloseMark.size();
    }
    setText(html);
}

QString CLinkControl::PlainText() const {
    QString plain = linkText_;
    return plain.remove(kOpenMark).remove(kCloseMark);
}
