// What a reader knows of one listed picture besides its address and caption:
// which post it belongs to, where in that post it stands, and the post's
// pinning and time. The archive of an album folder keeps pictures by these.
#pragma once

#include <QString>

#include <QtGlobal>

struct ST_PICTUREFACTS {
    QString mediaId;      // the picture's own id (a carousel child's), when the answer gives it
    QString postId;       // the post's id (pk), else its code
    QString postCode;     // the post's short code, when known
    int place = 1;        // 1-based place of the picture in its post
    int placesInPost = 1; // pictures of the post handed on
    bool pinned = false;  // the account pinned the post above its newer ones
    qint64 takenAt = 0;   // the post's time, seconds since 1970; 0 when unknown
    // A folder inside the album's that the picture goes into (one highlight
    // of an account's every highlight, by its title); empty for none. Made
    // safe as a name by the naming step.
    QString subfolder;
};

// The media key of a picture address: the file name on the photo host (its
// last path segment, without query), which stays the same across runs even
// when the address is signed anew; empty for an address without one.
QString PhotoFileKey(const QString& address);
