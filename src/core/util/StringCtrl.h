// The text toolkit: pages and JSON are read by cutting text between literal,
// case-sensitive markers. Positions are UTF-16 code units from 0; every search
// finds the first, non-overlapping occurrence from the left.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Flags of GetMidString.
enum : unsigned {
    MID_ADVANCE = 0x01,   // the source then starts right after the begin marker
    MID_TAKE_REST = 0x02, // a missing end marker yields the rest of the text
};

QString GetMidString(QString& source, const QString& begin, const QString& end, unsigned flags = 0);
qsizetype CutBefore(QString& text, const QString& marker, bool includeMarker);
qsizetype KeepBefore(const QString& marker, QString& text);
int CountString(const QString& text, const QString& marker);
void SplitCount(const QString& text, const QString& marker, int n, QStringList& pieces);
int SplitString(QStringList& pieces, const QString& text, const QString& marker);

QString UnescapeUnicode(const QString& text);
void UnescapeHtml(QString& text);

// Code pages: 936 (GBK, also the ANSI code page), 65001 (UTF-8),
// 51949 (EUC-KR), 950 (Big5).
namespace CodePage {
inline constexpr int GBK = 936;
inline constexpr int UTF8 = 65001;
inline constexpr int EUCKR = 51949;
inline constexpr int BIG5 = 950;
inline constexpr int ANSI = GBK; // what the Windows build calls the ANSI code page
} // namespace CodePage

QByteArray WideToGBK(const QString& text);
QString CodePageToWide(const char* bytes, qsizetype count, int codePage);
inline QString CodePageToWide(const QByteArray& bytes, int codePage) {
    return CodePageToWide(bytes.constData(), bytes.size(), codePage);
}
// Reads the bytes as a zero-terminated string in the ANSI code page.
QString AnsiToWide(const QByteArray& bytes);
bool IsUTF8(const char* bytes, qint64 length);

QString BinHexConvert(const QString& text, bool toHex, QString& output);
void ReplaceList(QString& text, const QString& oldList, const QString& newList);
QString RandomText();
