// What an album row lists. It is decided once, when the album's address is
// read (ReadAlbumAddress), and kept in the row: every later step reads it
// from there instead of looking at the address again.
#pragma once

#include <cstdint>

enum class AlbumKind : std::uint8_t {
    Account,    // an account's posts
    Post,       // one post, reel or tv video
    Stories,    // an account's current stories
    Highlight,  // one highlight of an account's stories
    ReelsTab,   // the reels tab of an account
    Tagged,     // the posts an account is tagged in
    Highlights, // every highlight of an account
    Avatar,     // an account's profile picture
};

// Whether the kind lists its posts newest first, so that an older post than
// one wanted, or one already downloaded, means none further is new. Story
// reels and highlights come oldest first (the highlights one after the other).
constexpr bool ListsNewestFirst(AlbumKind kind) {
    return kind != AlbumKind::Stories && kind != AlbumKind::Highlight &&
           kind != AlbumKind::Highlights;
}

// Whether Kestrel can list albums of this kind (every kind it reads).
constexpr bool IsListedKind(AlbumKind) {
    return true;
}
