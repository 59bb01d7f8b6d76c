/*
 * Converts between sets of included kinds, their comma-separated words and the album kinds of
 * their rows. The list in AllIncludedKinds drives the rest: parsing, writing and the union of
 * kinds all walk it, so a kind left out of it is neither recognised nor written. The only shared
 * data are constant tables built on first use.
 */
#include "sources/IncludedKinds.h"

#include <QStringList>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

const QList<IncludedKind>& AllIncludedKinds() {
    static const QList<IncludedKind> kinds{IncludedKind::Posts,      IncludedKind::Stories,
                                           IncludedKind::Highlights, IncludedKind::Reels,
                                           IncludedKind::Tagged,     IncludedKind::Avatar};
    return kinds;
}

IncludedKinds EveryIncludedKind() {
    IncludedKinds every;
    for (IncludedKind kind : AllIncludedKinds())
        every |= kind;
    return every;
}

QString IncludedKindWord(IncludedKind kind) {
    // A kind without an entry here gets the empty string returned after the loop.
    static const std::pair<IncludedKind, const char16_t*> words[] = {
        {IncludedKind::Posts, u"posts"},           {IncludedKind::Stories, u"stories"},
        {IncludedKind::Highlights, u"highlights"}, {IncludedKind::Reels, u"reels"},
        {IncludedKind::Tagged, u"tagged"},         {IncludedKind::Avatar, u"avatar"},
    };
    for (const auto& [candidate, word] : words) {
        if (candidate == kind)
            return QString::fromUtf16(word);
    }
    return {};
}

std::optional<IncludedKinds> ParseIncludedKinds(QStringView text, QString* unknownWord) {
    if (unknownWord)
        unknownWord->clear();
    IncludedKinds kinds;
    for (QStringView word : text.split(u',', Qt::SkipEmptyParts)) {
        // SkipEmptyParts drops only pieces of zero length, so the blank in "posts, ,reels" still
        // arrives here and is passed over once trimmed.
        word = word.trimmed();
        if (word.isEmpty())
            continue;
        const auto& all = AllIncludedKinds();
        const auto kind = std::find_if(all.cbegin(), all.cend(), [word](IncludedKind candidate) {
            return word.compare(IncludedKindWord(candidate), Qt::CaseInsensitive) == 0;
        });
        if (kind == all.cend()) {
            if (unknownWord)
                *unknownWord = word.toString();
            // One unknown word discards the kinds gathered before it: "posts,foo,reels" gives
            // nothing and reports "foo".
            return std::nullopt;
        }
        kinds |= *kind;
    }
    // Reached without a kind for "" or " , "; unknownWord is then still empty, which tells an
    // empty list from a wrong word.
    if (!kinds)
        return std::nullopt;
    return kinds;
}

QString IncludedKindsText(IncludedKinds kinds) {
    QStringList words;
    for (IncludedKind kind : AllIncludedKinds()) {
        if (kinds.testFlag(kind))
            words.append(IncludedKindWord(kind));
    }
    return words.join(u',');
}

AlbumKind AlbumKindOf(IncludedKind kind) {
    switch (kind) {
    case IncludedKind::Posts:
        return AlbumKind::Account;
    case IncludedKind::Stories:
        return AlbumKind::Stories;
    case IncludedKind::Highlights:
        return AlbumKind::Highlights;
    case IncludedKind::Reels:
        return AlbumKind::ReelsTab;
    case IncludedKind::Tagged:
        return AlbumKind::Tagged;
    case IncludedKind::Avatar:
        return AlbumKind::Avatar;
    }
    // Only a value that is no single enumerator, such as two flags cast to one kind, gets here.
    return AlbumKind::Account;
}
