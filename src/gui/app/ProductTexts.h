// Fixed texts of the program shell.
#pragma once

#include <QString>

// The main window's title and the About box's group caption.
QString ProductTitle();
// The maker's feedback page (menu "问题反馈").
QString FeedbackPageAddress();
