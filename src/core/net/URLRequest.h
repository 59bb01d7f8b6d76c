// The options of one HTTP request. A caller keeps one record for a series of
// requests (changing the address each time) or builds one per download.
#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

// The slowest transfer kept going unless the caller says otherwise: 4 KB/s.
inline constexpr std::uint32_t kDefaultSpeedFloor = 4096;

struct ST_URLREQUEST {
    ST_URLREQUEST(const QString& address = {}, const QString& outputFile = {},
                  std::uint32_t timeoutMs = 20000);

    // Back to a fresh request with 20000 ms time-outs. The reject text,
    // minimum length, attempts, retry delay and cancel flag are kept: they
    // describe how the caller judges answers, not one request.
    void ResetRequest();

    QString address;       // absolute http or https address
    QString verb;          // "GET" unless set
    QString headers;       // extra header lines, CR LF separated, sent as they are
    QByteArray beginCut;   // text body in memory: up to and including the last occurrence goes
    QByteArray endCut;     // text body in memory: from the first occurrence on goes, reading stops
    QByteArray rejectText; // FetchURL: an answer containing it is retried
    QString outputFile;    // when set, the body goes to this file instead of memory
    // When set, the finished file body is placed by this instead of replacing
    // outputFile (see CPartFile::Placer); outputFile still names its folder.
    std::function<bool(const QString& temporaryPath)> placeFile;
    std::optional<QByteArray> postData; // request body; none for a plain GET
    bool sendCookies = true;            // the cookie jar's cookies for the host go along
    std::uint32_t readTimeout;          // ms allowed without a body byte arriving
    std::uint32_t stepTimeout;          // ms for connecting, sending and getting the response
    std::uint32_t minSizeKB = 0;        // body must hold at least this many KB
    std::uint32_t maxSizeKB = 0;        // body must not exceed this many KB; 0 = no limit
    std::uint32_t minLength = 0;        // FetchURL: an answer must be longer than this
    std::uint8_t attempts = 1;          // FetchURL: 0 sends nothing
    std::uint8_t retryDelay = 1;        // FetchURL: seconds of pause after a failed attempt

    // Bounds of a body going to a file, kept by ResetRequest like the judging
    // fields above. A file answer must be media: a text answer (HTML, plain
    // text, JSON) whose first bytes are no picture or video is refused, and a
    // gzip or deflate body is decoded on its way to the file.
    bool mediaOnly = false;
    qint64 sizeCapBytes = 0; // the file body may not exceed this; 0 = no cap
    // When set, the caps of a body that its first bytes, or else its
    // Content-Type, show to be a picture or a video; sizeCapBytes stays the
    // cap of a body that shows neither.
    qint64 pictureCapBytes = 0;
    qint64 videoCapBytes = 0;
    qint64 diskFloorBytes = 0; // refuse before the disk's free space falls under this
    // A transfer whose speed stays under the floor (bytes per second; 0 =
    // kDefaultSpeedFloor) for this long fails as too slow; 0 = 30 s.
    std::uint32_t lowSpeedTimeSec = 0;
    std::uint32_t lowSpeedBytesPerSec = 0;
    // However it trickles, a transfer ends after this long, redirects
    // included; 0 = two minutes for a page in memory, no ceiling for a file.
    std::uint32_t totalTimeSec = 0;
    // When set and it becomes true, a running request is aborted and fails,
    // and FetchURL neither pauses nor retries.
    const std::atomic<bool>* cancel = nullptr;

    bool IsCancelled() const { return cancel && cancel->load(std::memory_order_relaxed); }
};
