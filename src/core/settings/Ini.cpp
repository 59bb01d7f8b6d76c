/*
 * Loads an INI file once and answers lookups from memory. The constructor reads the bytes,
 * DecodeText picks the encoding and Parse fills a hash of sections, each with a hash of its
 * values, under trimmed and case-folded names. GetText folds the requested names with the same
 * function, so storing and looking up must both keep using Folded. GetInteger builds on GetText.
 */
#include "settings/Ini.h"

#include "util/FileHelpers.h"
#include "util/StringCtrl.h"

#include <QStringDecoder>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype INTEGER_TEXT_CHARS = 64;

QString Folded(const QString& name) {
    return name.trimmed().toCaseFolded();
}

// A lone quote is too short to be a pair and stays. Only the outer pair goes, so quotes let a
// value keep leading or trailing spaces.
QString StripEnclosingQuotes(const QString& value) {
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

bool StartsWithBytes(const QByteArray& bytes, const char* mark) {
    return bytes.startsWith(QByteArrayView(mark));
}

} // namespace

CIni::CIni(const QString& path) {
    QByteArray bytes;
    const LocalFileStatus status = ReadRegularFile(path, kMaxFileBytes, bytes);
    if (status == LocalFileStatus::Ok)
        Parse(DecodeText(bytes));
    else if (status != LocalFileStatus::Missing)
        problem_ = LocalFileProblem(status, path, kMaxFileBytes);
}

QString CIni::DecodeText(const QByteArray& bytes) {
    if (StartsWithBytes(bytes, "\xFF\xFE"))
        return QStringDecoder(QStringConverter::Utf16LE)(bytes.sliced(2));
    if (StartsWithBytes(bytes, "\xFE\xFF"))
        return QStringDecoder(QStringConverter::Utf16BE)(bytes.sliced(2));
    if (StartsWithBytes(bytes, "\xEF\xBB\xBF"))
        return QStringDecoder(QStringConverter::Utf8)(bytes.sliced(3));

    QStringDecoder utf8(QStringConverter::Utf8);
    // The decoder does its work when the result is turned into a QString, so that must happen
    // before hasError is asked; with auto the check would come too early.
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return CodePageToWide(bytes, CodePage::GBK);
}

void CIni::Parse(const QString& text) {
    // Keys before the first section, and keys of a repeated section, are not
    // reachable: lookups see only the first section of a name.
    QString current;
    bool inReachableSection = false;
    for (QStringView rawLine : QStringView(text).split(u'\n')) {
        const QStringView line = rawLine.trimmed();
        if (line.isEmpty() || line.front() == u';')
            continue;
        if (line.front() == u'[') {
            // The last bracket closes the name, so "[a]b]" is section "a]b". A line with no
            // closing bracket is skipped and the current section goes on.
            const qsizetype close = line.lastIndexOf(u']');
            if (close < 0)
                continue;
            current = Folded(line.sliced(1, close - 1).toString());
            inReachableSection = !sectionsByFoldedName_.contains(current);
            // Entered even before it has a key, so a later section of the same name counts as
            // repeated.
            if (inReachableSection)
                sectionsByFoldedName_.insert(current, Section());
            continue;
        }
        if (!inReachableSection)
            continue;
        const qsizetype equals = line.indexOf(u'=');
        const QString key = Folded(line.first(equals < 0 ? line.size() : equals).toString());
        const QString value =
            equals < 0 ? QString()
                       : StripEnclosingQuotes(line.sliced(equals + 1).trimmed().toString());
        QHash<QString, QString>& values = sectionsByFoldedName_[current].valuesByFoldedKey;
        if (!key.isEmpty() && !values.contains(key))
            values.insert(key, value);
    }
}

// A key that is present but empty gives the empty text, not the default.
QString CIni::GetText(const QString& section, const QString& key,
                      const QString& defaultText) const {
    if (section.isEmpty() || key.isEmpty())
        return defaultText;
    const auto sectionIt = sectionsByFoldedName_.constFind(Folded(section));
    if (sectionIt == sectionsByFoldedName_.cend())
        return defaultText;
    const auto valueIt = sectionIt->valuesByFoldedKey.constFind(Folded(key));
    if (valueIt == sectionIt->valuesByFoldedKey.cend())
        return defaultText;
    return *valueIt;
}

quint32 CIni::GetInteger(const QString& section, const QString& key, quint32 defaultValue) const {
    const QString text = GetText(section, key).left(INTEGER_TEXT_CHARS);
    if (text.isEmpty())
        return defaultValue;
    // Wider than the result, so the largest step, 4294967295 * 10 + 9, still fits before the limit
    // is applied. "12px" gives 12, "-5" gives 0 and "5000000000" gives 4294967295.
    quint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            break;
        // Saturates like the C library's unsigned conversion.
        value = std::min<quint64>(value * 10 + (c.unicode() - u'0'),
                                  std::numeric_limits<quint32>::max());
    }
    return static_cast<quint32>(value);
}
