#include "sources/api/ApiQueryForms.h"

#include "sources/api/ApiAddresses.h"
#include "sources/api/QueryIdScan.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// A JSON string, quoted and escaped.
QByteArray JsonText(const QString& text) {
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

QByteArray Field(const char* name, const QString& value) {
    return QByteArray(name) + '=' + QUrl::toPercentEncoding(value);
}

// The form as the site's own pages post it: the page's tokens first, then
// the query, its name, the variables and the id.
QByteArray QueryForm(const QString& docId, const QString& friendlyName, const QByteArray& variables,
                     const ST_PAGETOKENS& tokens, bool signedIn) {
    QByteArray form = Field("av", signedIn && !tokens.av.isEmpty() ? tokens.av : u"0"_s) + '&' +
                      Field("lsd", tokens.lsd);
    if (signedIn)
        form += '&' + Field("fb_dtsg", tokens.fbDtsg) + "&fb_api_caller_class=RelayModern";
    return form + '&' + Field("fb_api_req_friendly_name", friendlyName) +
           "&server_timestamps=true&" + Field("variables", QString::fromUtf8(variables)) + '&' +
           Field("doc_id", docId);
}

} // namespace

// The variables in the order the site's own page writes them.
QByteArray CApiQueryForms::SignedInPostsForm(const QString& docId, const QString& userName,
                                             const QString& after, const ST_PAGETOKENS& tokens) {
    QByteArray variables =
        "{\"data\":{\"count\":" + QByteArray::number(kApiPageSize) +
        ",\"include_reel_media_seen_timestamp\":true,\"include_relationship_info\":true,"
        "\"latest_besties_reel_media\":true,\"latest_reel_media\":true}";
    if (!after.isEmpty())
        variables += ",\"after\":" + JsonText(after);
    variables += ",\"first\":" + QByteArray::number(kApiPageSize) +
                 ",\"include_multi_captions\":true,\"username\":" + JsonText(userName) +
                 ",\"__relay_internal__pv__PolarisMultiCaptionCarouselEnabledrelayprovider\":true"
                 ",\"__relay_internal__pv__PolarisShortDramaEnabledrelayprovider\":true"
                 ",\"__relay_internal__pv__PolarisSEOIsCrawlerrelayprovider\":false"
                 ",\"__relay_internal__pv__PolarisThreadsStyleCommentsEnabledrelayprovider\":false"
                 ",\"__relay_internal__pv__PolarisReelsRecoDebugOverlayEnabledrelayprovider\":"
                 "false}";
    return QueryForm(docId, kSignedInPostsOperation, variables, tokens, true);
}

QByteArray CApiQueryForms::SiteQueryForm(const QString& docId, const QString& friendlyName,
                                         const QJsonObject& variables,
                                         const ST_PAGETOKENS& tokens) {
    return QueryForm(docId, friendlyName, QJsonDocument(variables).toJson(QJsonDocument::Compact),
                     tokens, true);
}

QByteArray CApiQueryForms::VisitorPostsForm(const QString& docId, const QString& userId,
                                            const QString& after, const ST_PAGETOKENS& tokens) {
    QByteArray variables =
        "{\"id\":" + JsonText(userId) + ",\"first\":" + QByteArray::number(kApiPageSize);
    if (!after.isEmpty())
        variables += ",\"after\":" + JsonText(after);
    variables += ",\"__relay_internal__pv__PolarisSEOIsCrawlerrelayprovider\":false}";
    return QueryForm(docId, kSignedOutPostsOperation, variables, tokens, false);
}

QByteArray CApiQueryForms::PostQueryForm(const QString& docId, const QString& postCode,
                                         const ST_PAGETOKENS& tokens) {
    const QByteArray variables =
        "{\"shortcode\":" + JsonText(postCode) +
        ",\"__relay_internal__pv__PolarisShortDramaEnabledrelayprovider\":true"
        ",\"__relay_internal__pv__PolarisMultiCaptionCarouselEnabledrelayprovider\":true}";
    return QueryForm(docId, kPostOperation, variables, tokens, true);
}

QByteArray CApiQueryForms::VisitorPostForm(const QString& docId, const QString& mediaId,
                                           const ST_PAGETOKENS& tokens) {
    return QueryForm(docId, kPostOperation, "{\"media_id\":" + JsonText(mediaId) + '}', tokens,
                     false);
}
