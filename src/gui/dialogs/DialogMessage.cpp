#include "dialogs/DialogMessage.h"

#include <QMessageBox>

void ShowDialogMessage(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, parent);
    box.exec();
}
