// The pictures compiled into the program (splash picture, application icon).
#pragma once

#include <QString>

// Registers the compiled-in resources; safe to call more than once.
void InitKestrelResources();

inline const QString SPLASH_PICTURE = QStringLiteral(":/kestrel/splash.png");
inline const QString APPLICATION_ICON = QStringLiteral(":/kestrel/kestrel.png");
