// Which posts of a listing the user asked for: a window of post times and a
// number of posts, newest first. Posts come newest first, save for pinned ones
// standing on top, so the first unpinned post older than the window ends the
// listing, and the listing so ended is complete.
#pragma once

#include "sources/PictureFacts.h"

#include <QString>
#include <QtGlobal>

#include <optional>

struct ST_POSTFILTER {
    std::optional<qint64> since; // oldest post time taken, seconds since 1970
    std::optional<qint64> until; // newest post time taken
    int maxPosts = 0;            // posts taken at most; 0: no bound
};

// How a listing orders its posts. A story reel and a highlight come oldest
// first, and the highlights of an account each after the other: there an old
// post is passed over, and later ones may still lie in the window.
enum class PostOrder {
    NewestFirst,
    AnyOrder,
};

enum class PostVerdict {
    Take, // the picture is listed
    Skip, // passed over; the listing goes on
    End,  // passed over, and no later post can be taken
};

class CPostFilter {
public:
    explicit CPostFilter(const ST_POSTFILTER& filter, PostOrder order = PostOrder::NewestFirst)
        : filter_(filter), order_(order) {}

    // The verdict on one picture; the pictures of one post share it. A post
    // of unknown time passes the window.
    PostVerdict Judge(const ST_PICTUREFACTS& facts);
    bool Ended() const { return ended_; }

private:
    PostVerdict JudgePost(const ST_PICTUREFACTS& facts) const;

    ST_POSTFILTER filter_;
    PostOrder order_;
    QString lastPost;
    PostVerdict lastVerdict = PostVerdict::Take;
    int postsTaken = 0;
    bool ended_ = false;
};

// A post time given by the user: a day (YYYY-MM-DD, in UTC) or an ISO 8601
// time, without an offset read as UTC. A day as the end of a window stands
// for its last second. Nothing for any other text.
std::optional<qint64> ParsePostTime(const QString& text, bool endOfDay);
