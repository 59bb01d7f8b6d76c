// Codecs of the program's hidden texts. All of them work on the GBK bytes of
// their text, so every result ends at its first zero byte.
#pragma once

#include <QByteArray>
#include <QString>

void HexCodec(QByteArray& bytes, bool encode);
QString XorEscCodec(const QString& text, bool encode, const QString& key);
QString ShiftCodec(const QString& text, int start, int step);
