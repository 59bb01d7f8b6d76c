// One HTTP request carried out with libcurl, blocking the calling thread.
// Internal to the request engine: callers use CURLSource2.
#pragma once

#include "net/CertificateProblem.h"
#include "net/MediaSignature.h"
#include "net/PartFile.h"
#include "net/RequestFailure.h"
#include "net/ResponseHead.h"
#include "net/StreamInflate.h"
#include "net/URLRequest.h"

#include <QByteArray>
#include <QUrl>

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <optional>

struct ST_TRANSFERRESULT {
    bool ok = false;
    bool headersRead = false;
    QByteArray headerBlock;  // the final response's status and header lines
    qint64 bodyBytes = 0;    // body bytes that arrived, before any cut
    QByteArray finalAddress; // where the followed redirects ended; empty when never started
    RequestFailure failure = RequestFailure::Other; // None when ok
    int curlCode = 0;      // libcurl's result of the transfer (CURLE_OK when none)
    bool timedOut = false; // a time-out of ours ended it
    QByteArray errorText;  // libcurl's words for its failure
    CertificateProblem certificate = CertificateProblem::None; // a refused certificate's problem
    QString refusedRedirect; // with RequestFailure::BadRedirect: where it pointed
};

class CCurlTransfer {
public:
    // Body bytes kept in memory go to body; it must outlive the transfer.
    CCurlTransfer(const ST_URLREQUEST& request, QByteArray& body);
    ~CCurlTransfer();
    CCurlTransfer(const CCurlTransfer&) = delete;
    CCurlTransfer& operator=(const CCurlTransfer&) = delete;

    ST_TRANSFERRESULT Run();

private:
    struct EasyDeleter {
        void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
    };
    struct ListDeleter {
        void operator()(curl_slist* list) const { curl_slist_free_all(list); }
    };
    using Clock = std::chrono::steady_clock;

    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    static size_t OnUpload(char* buffer, size_t size, size_t count, void* self);
    static int OnUploadSeek(void* self, curl_off_t offset, int origin);
    static int OnConnected(void* self, char*, char*, int, int);
    static int OnProgress(void* self, curl_off_t, curl_off_t downloaded, curl_off_t,
                          curl_off_t uploaded);

    bool Configure();
    void ConfigureMethod();
    void ConfigureHop();
    bool Drive();
    void OnHeadEnded(CResponseHead::LineEffect effect);
    bool FollowRedirect();
    bool OnRedirectHead();
    void ResetHop();
    bool JudgeHead();
    bool AcceptHead();
    size_t TakeBody(const char* data, size_t size);
    size_t TakeFileBody(const char* data, size_t size);
    size_t TakePageBody(const char* data, size_t size);
    bool WriteFile(const char* data, qsizetype size);
    bool IsWholeBody() const;
    bool StartFile();
    bool JudgeMedia();
    bool Refuse(RequestFailure why);
    qint64 Cap() const;
    bool ExceedsCap(qint64 size) const;
    bool RefuseOverCap();
    bool TakeSignature(const char* data, qsizetype size);
    bool ExceedsMaximum(qint64 size) const;
    bool BelowMinimum(qint64 size) const;
    void Touch() { m_lastActivity = Clock::now(); }
    long MillisecondsLeft() const;

    const ST_URLREQUEST& m_request;
    QByteArray& m_body;
    QByteArray m_upload;
    bool m_posting = false;
    qsizetype m_uploadPos = 0;
    std::unique_ptr<curl_slist, ListDeleter> m_headerList;
    CURLM* m_multi = nullptr; // the thread's, see CurlThreadMulti.h
    std::unique_ptr<CURL, EasyDeleter> m_easy;
    bool m_inMulti = false;

    CResponseHead m_head;
    std::optional<CPartFile> m_file;
    qint64 m_bodyBytes = 0;
    bool m_headJudged = false; // the final response's head was checked
    bool m_streamCut = false;
    bool m_endCutReached = false; // the end marker stopped the transfer: a success
    bool m_refused = false;       // status, a size limit or the file ended the transfer
    // Redirects are followed here, not by libcurl, so that each hop carries the
    // cookies of its own host and secrets never leave theirs.
    QUrl m_firstUrl;
    QUrl m_hopUrl;
    QUrl m_redirectTo;         // set when the hop's answer is a redirect to follow
    QString m_refusedRedirect; // a redirect's target that is no web address
    int m_hops = 0;
    qint64 m_redirectBodyBytes = 0;
    bool m_cancelled = false;
    RequestFailure m_failure = RequestFailure::Other; // why m_refused was set
    char m_errorText[CURL_ERROR_SIZE] = {};           // libcurl's words for its failure

    // A file body: decoded when content-encoded, its first bytes judged when
    // it claims to be text, the disk's free space looked at as it grows.
    std::optional<CStreamInflater> m_inflater;
    bool m_judgingMedia = false;
    QByteArray m_mediaHead;
    // The body's kind for the caps: the Content-Type's word until the first
    // bytes decide.
    MediaKind m_kind = MediaKind::Unknown;
    bool m_kindDecided = false;
    QByteArray m_signatureHead;
    qint64 m_announced = -1;
    QString m_fileFolder;
    qint64 m_nextSpaceCheck = 0;
    bool m_timedOut = false;
    CURLcode m_code = CURLE_OK;

    // Time-outs are bounds on inactivity: the step time-out while connecting,
    // sending and waiting for the response, the read time-out once it arrives.
    Clock::time_point m_lastActivity;
    std::optional<Clock::time_point> m_deadline; // the ceiling of the whole transfer
    bool m_receiving = false;
    curl_off_t m_lastDownloaded = 0;
    curl_off_t m_lastUploaded = 0;
};
