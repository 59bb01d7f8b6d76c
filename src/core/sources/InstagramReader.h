// Reads an Instagram account's legacy media pages: every item is cut out of the
// page text with literal markers, its picture handed on in page order, and the
// id of the last picture taken leads to the next page. Paging that goes round
// in circles (a page or a next-page id seen before, a page adding nothing new)
// and a hard bound on pages end the listing as cut short.
#pragma once

#include "sources/PictureFacts.h"
#include "sources/api/ApiAnswerClass.h"

#include <QSet>
#include <QString>

#include <functional>

struct ST_INSTAGRAMREADER {
    QString albumName;    // caption of items without one
    QString albumAddress; // the account page; base of every page address
    int pictureMode = 1;  // 1 = rewrite picture addresses on the photo host
    QString photoHost;    // host (and port) of the rewrite prefix
    int maxPages = 20000; // pages of one listing at most
};

enum class LegacyListingEnd {
    Finished,    // a page without items (or an empty page) ended it
    FetchFailed, // a page could not be fetched; reason says why
    CutShort,    // the paging went round in circles or reached the bound
    Stopped,     // the stop check
};

struct ST_LEGACYLISTING {
    int pages = 0;    // pages requested
    int pictures = 0; // pictures handed on
    LegacyListingEnd end = LegacyListingEnd::Finished;
    QString reason; // for the user, for FetchFailed and CutShort
    // For FetchFailed: the class of the answer that failed the page (Ok when none applies).
    ApiAnswerKind endKind = ApiAnswerKind::Ok;
};

// Why a page could not be fetched.
struct ST_PAGEFAILURE {
    QString reason;                         // in the interface language
    ApiAnswerKind kind = ApiAnswerKind::Ok; // the answer's class; Ok when none applies
};

class CInstagramReader {
public:
    // Fetches one page as text; false ends the listing, with failure saying why.
    using PageFetch =
        std::function<bool(const QString& address, QString& pageText, ST_PAGEFAILURE& failure)>;
    // Receives one picture: its address and its caption.
    using PictureSink = std::function<void(const QString& address, const QString& caption)>;
    // Asked after every picture; true ends the listing at once.
    using StopCheck = std::function<bool()>;

    CInstagramReader(PageFetch fetch, PictureSink sink, StopCheck stop);

    // Told what is known of each picture just before the picture sink gets it.
    using FactsSink = std::function<void(const ST_PICTUREFACTS& facts)>;
    void SetFactsSink(FactsSink facts) { facts_ = std::move(facts); }

    // Lists the whole account.
    ST_LEGACYLISTING ReadInstagramMedia(const ST_INSTAGRAMREADER& album) const;

    // The rewrite prefix of picture addresses for a photo host.
    static QString RewritePrefix(const QString& photoHost);

    // The caption's text in an item: from its "text" field up to the quote
    // that closes it (a quote escaped with a backslash is part of the text).
    static QString CaptionField(const QString& item);
    // The JSON escapes of line breaks (\n, \r), quotes and slashes as the
    // characters; an escaped backslash and \u escapes stay for later steps.
    static QString UnescapeCaption(const QString& text);

private:
    // Handles one item; returns false when the listing must end. newPicture
    // is set when the item gave a picture not listed before.
    bool ReadItem(const ST_INSTAGRAMREADER& album, QString item, QString& nextPageId,
                  ST_LEGACYLISTING& listing, QSet<QString>& listed, bool& newPicture) const;

    PageFetch fetch_;
    PictureSink sink_;
    FactsSink facts_;
    StopCheck stop_;
};
