/*
 * Hands the text to ShowMessageBox, as the dialogs' default message function.
 */
#include "dialogs/DialogMessage.h"

#include "MessageBoxes.h"

void ShowDialogMessage(QWidget* parent, const QString& text) {
    ShowMessageBox(parent, text);
}
