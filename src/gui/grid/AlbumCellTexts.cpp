/*
 * Formats the texts of the album grid and shortens names and remarks to their limits. The
 * functions keep no state, though the interface language affects the translated words and the
 * length of a remark. Lengths count UTF-16 units, and both kinds of cut step back one unit rather
 * than split a surrogate pair.
 */
#include "grid/AlbumCellTexts.h"

#include "app/InterfaceTranslation.h"

#include <QCoreApplication>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

QString SerialText(int gridRow) {
    return QString::asprintf("%04d", gridRow);
}

QString CountText(std::int32_t pictureCount) {
    if (pictureCount == -1)
        return QCoreApplication::translate("AlbumCellTexts", "未知");
    // Only -1 means unknown; another negative count prints as its unsigned value, so -2 gives
    // 4294967294.
    return QString::asprintf("%4u",
                             static_cast<unsigned>(static_cast<std::uint32_t>(pictureCount)));
}

QString RemarkText(std::int32_t albumFlags) {
    const auto flags = static_cast<std::uint32_t>(albumFlags);
    // A negative value has the top bit set, and the other 31 bits are shown as a number:
    // 0x80000005 gives "00000005".
    if (albumFlags < 0)
        return QString::asprintf("%08u", static_cast<unsigned>(flags & 0x7FFFFFFFu));
    if (flags & 0x1u)
        return QCoreApplication::translate("AlbumCellTexts", "加密相册");
    if (flags & 0x2u)
        return QCoreApplication::translate("AlbumCellTexts", "私密相册");
    if (flags & 0x4u)
        return QCoreApplication::translate("AlbumCellTexts", "好友可见");
    return {};
}

QString ShortRemark(const QString& reason) {
    // What the column shows at its width: Latin letters take about half the
    // room of Chinese characters.
    const qsizetype mostCharacters =
        InterfaceLanguageInUse() == EInterfaceLanguage::English ? 16 : 8;
    QString clause = reason.trimmed();
    const qsizetype end = clause.indexOf(QRegularExpression(u"[：:，,。；;（(\\n]"_s));
    // A mark at position 0 does not cut, as nothing would be left of the text.
    if (end > 0)
        clause.truncate(end);
    if (clause.size() <= mostCharacters)
        return clause;
    // One place is kept for the "…": a limit of 8 leaves seven characters before it.
    qsizetype cut = mostCharacters - 1;
    if (clause.at(cut - 1).isHighSurrogate())
        --cut;
    return clause.left(cut) + u'…';
}

QString CaptionText(int albumIndex, const QString& albumName) {
    return QString::number(albumIndex + 1) + u'.' + albumName;
}

namespace {

QString LeftWhole(const QString& text, qsizetype length) {
    if (text.size() <= length)
        return text;
    // Half a surrogate pair would make the name unusable as a folder name.
    if (length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

} // namespace

QString ShortAlbumName(const QString& name, int attempt) {
    if (attempt <= 0)
        return LeftWhole(name, ALBUM_NAME_MAX);
    const QString number = u" ("_s + QString::number(attempt) + u')';
    // The suffix counts towards the limit: " (2)" takes 4 units, so at most 76 of the 80 remain
    // for the name.
    return LeftWhole(name, ALBUM_NAME_MAX - number.size()) + number;
}

QString LowerAsciiLetters(const QString& text) {
    QString lowered = text;
    for (QChar& c : lowered) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return lowered;
}
