// The names of the rows an account's other kinds become: "<account> 快拍",
// "<account> 精选 <title>", "<account> Reels", "<account> 被标记" and
// "<account> 头像" (the profile picture, saved as that name with ".jpg"), in
// the interface language. The names become folder and file names through the
// album list's usual rules.
#pragma once

#include "sources/AlbumKind.h"

#include <QString>

// The row of that kind of the account; title is a highlight's. An account's
// posts and a post keep the account's own name.
QString KindAlbumName(AlbumKind kind, const QString& account, const QString& title = {});
