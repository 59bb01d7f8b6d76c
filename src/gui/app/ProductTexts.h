// Fixed texts of the program shell.
#pragma once

#include <QString>

// The main window's title and the About box's group caption.
QString ProductTitle();
// The feedback page shipped with the program (menu "问题反馈").
QString FeedbackPageAddress();
