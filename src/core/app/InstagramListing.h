// Which reader lists an Instagram album: the legacy media pages, the current
// web API, or the legacy pages first and the API when they yield nothing.
#pragma once

#include "settings/ExtendedSettings.h"
#include "sources/api/InstagramApiReader.h"

#include <QString>

#include <atomic>
#include <functional>

class CListingRunMemory;
class CNamingHost;
class CPictureList;

// Values of the extended setting instagramListMethod; any other value is auto.
enum : int { LIST_METHOD_LEGACY = 0, LIST_METHOD_API = 1, LIST_METHOD_AUTO = 2 };

// How the listing of one album ended.
enum class ListingOutcome {
    Complete, // every page was read (an account without posts is complete too)
    CutShort, // pages were read, then the service or the paging ended it early
    Failed,   // nothing could be listed: no answer, unknown account, login needed
    Stopped,  // the user stopped the run
};

struct ST_ALBUMLISTING {
    bool usedApi = false;
    bool loginNeeded = false; // the API needs the user to log in first
    int pictures = 0;         // pictures handed to the naming step
    ListingOutcome outcome = ListingOutcome::Complete;
    QString reason;       // for the user, for CutShort and Failed: why, and what was tried
    QString coverAddress; // the account's profile picture, when the listing learned it
};

struct ST_ALBUMLISTINGINPUT {
    int albumIndex = 0;
    ExtendedSettings extended;
    // The download job state 2 or 3, or the stop flag: the listing ends.
    std::function<bool()> listingEnded;
    const std::atomic<bool>* abort = nullptr; // ends running requests at once
    // What the run learned of the service's routes; the run owns it.
    CListingRunMemory* runMemory = nullptr;
};

// Lists the album into pictures through the naming step, in listing order.
ST_ALBUMLISTING ListInstagramAlbum(CNamingHost& host, CPictureList& pictures,
                                   const ST_ALBUMLISTINGINPUT& input);

// The pauses of the web API reader from the extended settings.
ST_APIPACING ApiPacingFrom(const ExtendedSettings& extended);

// The parts of an API album that the extended settings and the cookie jar
// decide: the API base, the login, videos, the query ids and the page cap.
void TakeApiSettings(const ExtendedSettings& extended, ST_INSTAGRAMAPIALBUM& album);

// What the user reads when the service wants a login.
QString InstagramLoginMessage();
