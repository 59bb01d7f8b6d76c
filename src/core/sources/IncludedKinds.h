// What one account address brings in besides (or instead of) its posts: the
// kinds a user chooses with kestrel-cli's --include and the window's
// "同时下载" menu, written as the words "posts,stories,highlights,reels,
// tagged,avatar". Each chosen kind becomes a row of the album list of its
// own; posts alone is the default.
#pragma once

#include "sources/AlbumKind.h"

#include <QFlags>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

enum class IncludedKind : unsigned {
    Posts = 0x01,
    Stories = 0x02,
    Highlights = 0x04, // every highlight of the account, one row each
    Reels = 0x08,      // the reels tab
    Tagged = 0x10,     // the posts the account is tagged in
    Avatar = 0x20,     // the profile picture
};
Q_DECLARE_FLAGS(IncludedKinds, IncludedKind)
Q_DECLARE_OPERATORS_FOR_FLAGS(IncludedKinds)

inline constexpr IncludedKinds kDefaultIncludedKinds = IncludedKind::Posts;

// Every kind, in the order an account's rows are added.
const QList<IncludedKind>& AllIncludedKinds();

// Every kind at once.
IncludedKinds EveryIncludedKind();

// The kind's word in --include and in the settings.
QString IncludedKindWord(IncludedKind kind);

// A comma-separated list of words (any letter case, blanks around them
// allowed). Nothing when it names no kind or a word that is none; the first
// such word then goes to unknownWord (empty when the list is empty).
std::optional<IncludedKinds> ParseIncludedKinds(QStringView text, QString* unknownWord = nullptr);

// The words of the kinds, in the order of AllIncludedKinds.
QString IncludedKindsText(IncludedKinds kinds);

// The kind of the row an included kind becomes.
AlbumKind AlbumKindOf(IncludedKind kind);
