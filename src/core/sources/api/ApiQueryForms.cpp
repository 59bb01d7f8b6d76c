#include "sources/api/ApiQueryForms.h"

#include "sources/api/ApiAddresses.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

QByteArray Compact(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// A JSON string, quoted and escaped.
QByteArray JsonText(const QString& text) {
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

QByteArray QueryForm(const QString& docId, const QByteArray& variables,
                     const ST_PAGETOKENS* tokens) {
    QByteArray form = "doc_id=" + QUrl::toPercentEncoding(docId) +
                      "&variables=" + QUrl::toPercentEncoding(QString::fromUtf8(variables)) +
                      "&server_timestamps=true";
    if (tokens) {
        form += "&lsd=" + QUrl::toPercentEncoding(tokens->lsd) +
                "&fb_dtsg=" + QUrl::toPercentEncoding(tokens->fbDtsg);
    }
    return form;
}

} // namespace

// The variables in the order the site's own page writes them.
QByteArray CApiQueryForms::LoggedInQueryForm(const QString& docId, const QString& userName,
                                             const QString& after, const ST_PAGETOKENS* tokens) {
    const QJsonObject data{{u"count"_s, kApiPageSize},
                           {u"include_reel_media_seen_timestamp"_s, false},
                           {u"include_relationship_info"_s, true},
                           {u"latest_besties_reel_media"_s, false},
                           {u"latest_reel_media"_s, false}};
    QByteArray variables = "{\"data\":" + Compact(data) + ",\"username\":" + JsonText(userName);
    if (!after.isEmpty())
        variables += ",\"after\":" + JsonText(after);
    return QueryForm(docId, variables + '}', tokens);
}

QByteArray CApiQueryForms::LoggedOutQueryForm(const QString& docId, const QString& userId,
                                              const QString& after) {
    QJsonObject variables{{u"id"_s, userId}, {u"first"_s, kApiPageSize}};
    if (!after.isEmpty())
        variables.insert(u"after"_s, after);
    return QueryForm(docId, Compact(variables), nullptr);
}

QByteArray CApiQueryForms::PostQueryForm(const QString& docId, const QString& postCode,
                                         const ST_PAGETOKENS& tokens) {
    return QueryForm(docId, "{\"shortcode\":" + JsonText(postCode) + '}', &tokens);
}
