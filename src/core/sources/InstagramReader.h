// Reads an Instagram account's legacy media pages: every item is cut out of the
// page text with literal markers, its picture handed on in page order, and the
// id of the last picture taken leads to the next page.
#pragma once

#include <QString>

#include <functional>

struct ST_INSTAGRAMREADER {
    QString albumName;    // caption of items without one
    QString albumAddress; // the account page; base of every page address
    int pictureMode = 1;  // 1 = rewrite picture addresses onto the photo host
    QString photoHost;    // host (and port) of the rewrite prefix
};

class CInstagramReader {
public:
    // Fetches one page as text; false ends the listing.
    using PageFetch = std::function<bool(const QString& address, QString& pageText)>;
    // Receives one picture: its address and its caption.
    using PictureSink = std::function<void(const QString& address, const QString& caption)>;
    // Asked after every picture; true ends the listing at once.
    using StopCheck = std::function<bool()>;

    CInstagramReader(PageFetch fetch, PictureSink sink, StopCheck stop);

    // Lists the whole account; returns the number of pages requested.
    int ReadInstagramMedia(const ST_INSTAGRAMREADER& album) const;

    // The rewrite prefix of picture addresses for a photo host.
    static QString RewritePrefix(const QString& photoHost);

private:
    // Handles one item; returns false when the listing must end.
    bool ReadItem(const ST_INSTAGRAMREADER& album, QString item, QString& nextPageId) const;

    PageFetch fetch_;
    PictureSink sink_;
    StopCheck stop_;
};
