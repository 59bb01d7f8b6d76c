// The plain message boxes of the settings dialogs. Dialogs keep the function
// they show messages with as a member, so tests can watch the messages
// instead of answering modal boxes.
#pragma once

#include <QString>

#include <functional>

class QWidget;

using ShowMessageFunc = std::function<void(QWidget* parent, const QString& text)>;

// A modal box with an OK button and no caption of its own (the window system
// shows the application's name).
void ShowDialogMessage(QWidget* parent, const QString& text);
