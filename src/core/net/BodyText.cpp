/*
 * Turns the stored body bytes into text: inflate if asked, cut at the markers, decode, then
 * unescape HTML. The cuts come before decoding because the markers are bytes.
 */
#include "net/BodyCuts.h"
#include "net/GzipInflate.h"
#include "net/URLSource2.h"

#include "util/StringCtrl.h"

namespace {
// The first matching flag wins, so TEXT_UTF8 beats TEXT_BIG5 when both are set.
QString DecodeByFlags(const QByteArray& bytes, unsigned flags) {
    if (flags & TEXT_UTF8)
        return CodePageToWide(bytes, CodePage::UTF8);
    if (flags & TEXT_EUCKR)
        return CodePageToWide(bytes, CodePage::EUCKR);
    if (flags & TEXT_BIG5)
        return CodePageToWide(bytes, CodePage::BIG5);
    if ((flags & TEXT_DETECT) && IsUTF8(bytes.constData(), bytes.size()))
        return CodePageToWide(bytes, CodePage::UTF8);
    return AnsiToWide(bytes);
}
} // namespace

void CURLSource2::GetBodyText(QString& out, unsigned flags) const {
    QByteArray bytes;
    if ((flags & TEXT_INFLATE) && m_gzip)
        GzipInflate(m_body.constData(), m_body.size(), bytes); // a damaged stream gives its start
    else
        bytes = m_body;
    // A gzip body arrived uncut; its markers apply to the inflated text.
    if (m_gzip)
        ApplyBodyCuts(bytes, bytes.size(), m_beginCut, m_endCut);
    // This charset in the response headers overrides the caller's flags; the comparison is
    // case-sensitive.
    if (m_responseHeaders.contains(u"charset=GBK"))
        out = AnsiToWide(bytes);
    else
        out = DecodeByFlags(bytes, flags);
    UnescapeHtml(out);
}
