// Which texts are web addresses: only these are listed, offered or opened.
#pragma once

#include <QString>

inline bool IsWebAddress(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.startsWith(QLatin1StringView("http://"), Qt::CaseInsensitive) ||
           trimmed.startsWith(QLatin1StringView("https://"), Qt::CaseInsensitive);
}
