// What an album row lists. It is decided once, when the album's address is
// read (ReadAlbumAddress), and kept in the row: every later step reads it
// from there instead of looking at the address again.
#pragma once

#include <cstdint>

enum class AlbumKind : std::uint8_t {
    Account,   // an account's posts
    Post,      // one post, reel or tv video
    Stories,   // an account's current stories
    Highlight, // one highlight of an account's stories
    ReelsTab,  // the reels tab of an account
    Tagged,    // the posts an account is tagged in
};

// Whether Kestrel can list albums of this kind yet; the others end with
// UnsupportedAddressText.
constexpr bool IsListedKind(AlbumKind kind) {
    return kind == AlbumKind::Account || kind == AlbumKind::Post;
}
