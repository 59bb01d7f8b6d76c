// Why the request engine refused an answer, for the callers that tell the user
// more than "failed".
#pragma once

enum class RequestFailure {
    None,              // the request succeeded
    Other,             // the network, a time-out or a status
    OutsideSizeLimits, // the body is smaller or larger than the request's minimum or maximum
    PageTooLarge,      // a page body in memory passed kMaxPageBytes, before or after decoding
    SizeCap,           // a file body passed the request's hard size cap
    PictureCap,        // a file body shown to be a picture passed the picture cap
    VideoCap,          // a file body shown to be a video passed the video cap
    NotMedia,          // a text answer (HTML, plain text, JSON) where a picture or video was due
    Encoding,          // a content encoding that could not be decoded
    LowDiskSpace,      // writing on would take the disk's free space under the request's floor
    TooSlow,           // slower than the low-speed limit for the whole low-speed time
    Incomplete,        // a file body that is only part of the file, or shorter than announced
    FileWrite,         // the output file could not be created or written
    BadRedirect,       // a redirect to an address that is not http or https
};
