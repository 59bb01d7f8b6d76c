/*
 * Reads button and control texts back as plain strings, so that a test can compare them without
 * knowing the widget's class.
 */
#include "WindowFixture.h"

#include "window/LinkControl.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>

namespace windowtest {

QStringList ButtonTexts(const QMessageBox& box) {
    QStringList texts;
    for (const QAbstractButton* button : box.buttons())
        texts << button->text();
    return texts;
}

QString WindowTest::Text(int id) const {
    QWidget* control = window->Control(id);
    // Asked first, so that a link gives its plain text and not the markup its text() can hold.
    if (auto* link = qobject_cast<CLinkControl*>(control))
        return link->PlainText();
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(control))
        return group->title();
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentText();
    // A control of another class, or none at all, gives an empty string.
    return {};
}

} // namespace windowtest
