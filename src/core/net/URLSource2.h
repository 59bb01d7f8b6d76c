// The fetch object of the request engine: runs one blocking HTTP request at a
// time for its owner and keeps the answer. Each thread uses its own objects.
#pragma once

#include "net/CertificateProblem.h"
#include "net/RequestFailure.h"
#include "net/URLRequest.h"

#include <QByteArray>
#include <QString>

// Flags of GetBodyText. The character-set bits are tried in this order; the
// first one set wins, and none of them means the ANSI code page (GBK).
enum : unsigned {
    TEXT_INFLATE = 0x01, // inflate a gzip body first
    TEXT_UTF8 = 0x02,
    TEXT_EUCKR = 0x04,
    TEXT_BIG5 = 0x08,
    TEXT_DETECT = 0x10, // UTF-8 when the bytes are UTF-8 with some non-ASCII, else ANSI
};

class CURLSource2 {
public:
    // Runs the request; true when an answer arrived within the time-outs and
    // size limits, whatever its HTTP status (a page request takes an error
    // page as its answer; a request with an output file refuses status 400 and
    // above). flags are cache bits; there is no cache, so they change nothing.
    // With an output file, the file is replaced only by a complete body.
    bool SendRequest(const ST_URLREQUEST& request, unsigned flags);

    // The text of the last body: inflated, cut and decoded as the flags and
    // the response's charset say, HTML entities unescaped.
    void GetBodyText(QString& out, unsigned flags) const;

    // Status line and header lines of the last response whose head arrived.
    const QString& ResponseHeaders() const { return m_responseHeaders; }
    // HTTP status of that response; 0 before any.
    int StatusCode() const;
    // The status of the last request's own response; 0 when its head never arrived.
    int LastStatus() const { return m_headArrived ? StatusCode() : 0; }
    // The address the last request ended at after following redirects; empty
    // when it could not be started.
    const QString& FinalAddress() const { return m_finalAddress; }
    // The body of the last request after the streaming cut; empty when it went to a file.
    const QByteArray& Body() const { return m_body; }
    // How many body bytes of the last request arrived, cut or not, in memory or file.
    qint64 BodyBytes() const { return m_bodyBytes; }
    // The last response's head mentions gzip (its body is then left uncut).
    bool IsGzip() const { return m_gzip; }
    // Why the last request failed; None after a success.
    RequestFailure Failure() const { return m_failure; }
    // The last request was a page (no output file) refused for passing
    // kMaxPageBytes, as it arrived or once inflated.
    bool PageTooLarge() const { return m_failure == RequestFailure::PageTooLarge; }
    // Why the last request failed, for telling the user: libcurl's result
    // code (CURLE_OK when it gave none) and whether our own time-out ended it.
    int CurlCode() const { return m_curlCode; }
    bool TimedOut() const { return m_timedOut; }
    // libcurl's own words for the last failure; empty when it gave none.
    const QByteArray& ErrorText() const { return m_errorText; }
    // What was wrong with the certificate the last request refused; None when it refused none.
    CertificateProblem Certificate() const { return m_certificate; }
    // With RequestFailure::BadRedirect: the address the redirect pointed to.
    const QString& RefusedRedirect() const { return m_refusedRedirect; }
    const QByteArray& BeginCut() const { return m_beginCut; }
    const QByteArray& EndCut() const { return m_endCut; }

private:
    QString m_responseHeaders;
    QString m_finalAddress;
    QByteArray m_body;
    QByteArray m_beginCut;
    QByteArray m_endCut;
    QByteArray m_errorText;
    QString m_refusedRedirect;
    qint64 m_bodyBytes = 0;
    bool m_gzip = false;
    bool m_headArrived = false;
    RequestFailure m_failure = RequestFailure::None;
    CertificateProblem m_certificate = CertificateProblem::None;
    int m_curlCode = 0;
    bool m_timedOut = false;
};
