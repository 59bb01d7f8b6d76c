// Readable GoogleTest output for Qt strings and byte arrays, for every test.
#pragma once

#include <QByteArray>
#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// Byte arrays show as text with escapes (binary bytes too), and their size.
inline void PrintTo(const QByteArray& bytes, std::ostream* os) {
    *os << '"' << bytes.toPercentEncoding(" /:;.,_-()|=?{}[]<>\"'!*@$&+").toStdString() << "\" ("
        << bytes.size() << " bytes)";
}
