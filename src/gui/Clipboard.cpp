/*
 * Fetches the clipboard's text, or an empty string without a clipboard object.
 */
#include "Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

QString GetClipboardText() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}
