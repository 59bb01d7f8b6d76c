#include "net/URLSource2.h"

#include "net/CurlTransfer.h"
#include "net/GzipInflate.h"
#include "net/PageLimits.h"
#include "net/ResponseHead.h"

bool CURLSource2::SendRequest(const ST_URLREQUEST& request, unsigned /*flags*/) {
    m_body.clear();
    m_beginCut = request.beginCut;
    m_endCut = request.endCut;
    m_gzip = false;
    m_bodyBytes = 0;
    CCurlTransfer transfer(request, m_body);
    const ST_TRANSFERRESULT result = transfer.Run();
    m_bodyBytes = result.bodyBytes;
    m_curlCode = result.curlCode;
    m_timedOut = result.timedOut;
    m_errorText = result.errorText;
    m_certificate = result.certificate;
    m_refusedRedirect = result.refusedRedirect;
    m_headArrived = result.headersRead;
    m_finalAddress = QString::fromUtf8(result.finalAddress);
    if (result.headersRead) {
        m_responseHeaders = QString::fromLatin1(result.headerBlock);
        m_gzip = m_responseHeaders.contains(u"gzip");
    }
    m_failure = result.failure;
    // A page is read inflated: that too must stay within the page cap.
    if (result.ok && m_gzip && request.outputFile.isEmpty() &&
        GzipInflatesBeyond(m_body.constData(), m_body.size(), kMaxPageBytes)) {
        m_body.clear();
        m_failure = RequestFailure::PageTooLarge;
        return false;
    }
    return result.ok;
}

int CURLSource2::StatusCode() const {
    return CResponseHead::StatusOf(m_responseHeaders.toLatin1());
}
