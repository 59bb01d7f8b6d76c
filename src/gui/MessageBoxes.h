// The program's own message boxes: one look and the same Chinese buttons
// everywhere, 确定 for a message and 是/否 for a question.
#pragma once

#include <QString>

#include <memory>

class QMessageBox;
class QWidget;

// UTF-8 source texts, shown through the translator (context "MessageBoxes").
inline constexpr char OK_BUTTON_TEXT[] = QT_TRANSLATE_NOOP("MessageBoxes", "确定");
inline constexpr char YES_BUTTON_TEXT[] = QT_TRANSLATE_NOOP("MessageBoxes", "是");
inline constexpr char NO_BUTTON_TEXT[] = QT_TRANSLATE_NOOP("MessageBoxes", "否");

// The boxes, made but not shown.
std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* owner, const QString& text,
                                            const QString& caption = {});
// The same with the warning icon, for a message that says something went wrong.
std::unique_ptr<QMessageBox> MakeWarningBox(QWidget* owner, const QString& text,
                                            const QString& caption = {});
std::unique_ptr<QMessageBox> MakeQuestionBox(QWidget* owner, const QString& text,
                                             const QString& caption = {});

// A modal box with the text and one 确定 button.
void ShowMessageBox(QWidget* owner, const QString& text, const QString& caption = {});
void ShowWarningBox(QWidget* owner, const QString& text, const QString& caption = {});
// A modal question with 是 and 否; true for 是. Closing the box answers 否.
bool AskYesNoBox(QWidget* owner, const QString& text, const QString& caption = {});
