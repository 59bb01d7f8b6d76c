#include "MessageBoxes.h"

#include <QMessageBox>
#include <QPushButton>

std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* owner, const QString& text,
                                            const QString& caption) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Information, caption, text,
                                             QMessageBox::NoButton, owner);
    QPushButton* ok = box->addButton(QString::fromUtf16(OK_BUTTON_TEXT), QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    return box;
}

std::unique_ptr<QMessageBox> MakeQuestionBox(QWidget* owner, const QString& text,
                                             const QString& caption) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question, caption, text,
                                             QMessageBox::NoButton, owner);
    QPushButton* yes = box->addButton(QString::fromUtf16(YES_BUTTON_TEXT), QMessageBox::YesRole);
    QPushButton* no = box->addButton(QString::fromUtf16(NO_BUTTON_TEXT), QMessageBox::NoRole);
    box->setDefaultButton(yes);
    box->setEscapeButton(no);
    return box;
}

void ShowMessageBox(QWidget* owner, const QString& text, const QString& caption) {
    MakeMessageBox(owner, text, caption)->exec();
}

bool AskYesNoBox(QWidget* owner, const QString& text, const QString& caption) {
    const std::unique_ptr<QMessageBox> box = MakeQuestionBox(owner, text, caption);
    box->exec();
    return box->clickedButton() != nullptr && box->clickedButton() == box->defaultButton();
}
