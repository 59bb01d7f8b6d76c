/*
 * Builds modal boxes with translated buttons in two layers: the Make functions return a box not
 * yet shown, and the Show and Ask functions run it with exec() and destroy it afterwards. Each box
 * gets its own buttons instead of standard ones, so the default and escape buttons are set by
 * hand.
 */
#include "MessageBoxes.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The returned pointer owns the box even though owner is its Qt parent, so release it before the
// owner is destroyed.
std::unique_ptr<QMessageBox> MakeOkBox(QMessageBox::Icon icon, QWidget* owner, const QString& text,
                                       const QString& caption) {
    auto box = std::make_unique<QMessageBox>(icon, caption, text, QMessageBox::NoButton, owner);
    QPushButton* ok = box->addButton(QCoreApplication::translate("MessageBoxes", OK_BUTTON_TEXT),
                                     QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    return box;
}

} // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* owner, const QString& text,
                                            const QString& caption) {
    return MakeOkBox(QMessageBox::Information, owner, text, caption);
}

std::unique_ptr<QMessageBox> MakeWarningBox(QWidget* owner, const QString& text,
                                            const QString& caption) {
    return MakeOkBox(QMessageBox::Warning, owner, text, caption);
}

std::unique_ptr<QMessageBox> MakeQuestionBox(QWidget* owner, const QString& text,
                                             const QString& caption) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question, caption, text,
                                             QMessageBox::NoButton, owner);
    QPushButton* yes = box->addButton(QCoreApplication::translate("MessageBoxes", YES_BUTTON_TEXT),
                                      QMessageBox::YesRole);
    QPushButton* no = box->addButton(QCoreApplication::translate("MessageBoxes", NO_BUTTON_TEXT),
                                     QMessageBox::NoRole);
    // AskYesNoBox recognises 是 by its being the default button; making 否 the default would invert
    // its answers.
    box->setDefaultButton(yes);
    box->setEscapeButton(no);
    return box;
}

void ShowMessageBox(QWidget* owner, const QString& text, const QString& caption) {
    // The temporary pointer lives until the end of this statement, so the box outlasts exec().
    MakeMessageBox(owner, text, caption)->exec();
}

void ShowWarningBox(QWidget* owner, const QString& text, const QString& caption) {
    MakeWarningBox(owner, text, caption)->exec();
}

bool AskYesNoBox(QWidget* owner, const QString& text, const QString& caption) {
    const std::unique_ptr<QMessageBox> box = MakeQuestionBox(owner, text, caption);
    box->exec();
    // Read after exec() while the box still exists; Escape counts as a click on 否 and gives false.
    return box->clickedButton() != nullptr && box->clickedButton() == box->defaultButton();
}
