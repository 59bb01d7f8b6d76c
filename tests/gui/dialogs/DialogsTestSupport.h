// Small helpers shared by the dialog tests.
#pragma once

#include <QLabel>
#include <QList>
#include <QWidget>

namespace dialogtest {

// The widget of that object name inside parent, or null.
template <typename T> T* Child(const QWidget& parent, const char* name) {
    return parent.findChild<T*>(QString::fromLatin1(name));
}

// The text of the label that names this control (its buddy), or empty.
inline QString LabelOf(const QWidget& parent, const QWidget* control) {
    const QList<QLabel*> labels = parent.findChildren<QLabel*>();
    for (const QLabel* label : labels) {
        if (label->buddy() == control)
            return label->text();
    }
    return {};
}

} // namespace dialogtest
