/*
 * Reads tokens, account details and a post's media out of the HTML of the site's pages. Tokens are
 * matched by patterns in the raw text, while accounts and posts come from the JSON inside script
 * blocks marked data-sjs, which is searched recursively by key, so its nesting may change without
 * breaking the search. Walk gathers what it finds from all blocks into one ST_FOUND, from which
 * ReadAccountPage then picks the id; ReadPostPageMedia stops at the first media item. Missing data
 * gives empty values or nullopt, not an error.
 */
#include "sources/api/SitePages.h"

#include "sources/api/InstagramApiJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Nested deeper than this, the page's JSON is not the site's.
constexpr int kDeepestJson = 64;
// Longer values are refused whole, not cut.
constexpr qsizetype kLongestToken = 1024;

// A token goes into a header and a form: only plain visible ASCII.
QString Plain(const QString& value) {
    // One bad character rejects the whole value: "ab;c" gives an empty string, not "ab". Callers
    // therefore treat a malformed token like a missing one.
    const bool ok = !value.isEmpty() && value.size() <= kLongestToken &&
                    std::all_of(value.cbegin(), value.cend(), [](QChar c) {
                        return c.unicode() > 0x20 && c.unicode() < 0x7f && c != u';' && c != u',' &&
                               c != u'"' && c != u'\\';
                    });
    return ok ? value : QString();
}

QString Captured(const QRegularExpression& pattern, const QString& text) {
    const QRegularExpressionMatch match = pattern.match(text);
    return match.hasMatch() ? match.captured(1) : QString();
}

// The "l" (lsd) and "f" (fb_dtsg) of the older "__eqmc" block.
std::pair<QString, QString> EqmcTokens(const QString& text) {
    // The lazy match ends at the first closing tag, and the option lets the block span several
    // lines.
    static const QRegularExpression script(
        uR"re(<script[^>]*\bid="__eqmc"[^>]*>(.*?)</script>)re"_s,
        QRegularExpression::DotMatchesEverythingOption);
    // Without the block the captured text is empty, the parse gives an empty object, and both
    // tokens come back empty.
    const QJsonObject json = QJsonDocument::fromJson(Captured(script, text).toUtf8()).object();
    return {json.value(u"l"_s).toString(), json.value(u"f"_s).toString()};
}

// Shared by the walks over all blocks of a page. A field already filled is not overwritten by a
// later block, so the first usable value wins.
struct ST_FOUND {
    QString profileId; // of page_logging
    QString pk;        // of xig_user_by_username
    bool isPrivate = false;
    std::optional<bool> viewerFollows;
    std::optional<QJsonObject> firstPosts;
};

void Walk(const QJsonValue& value, const QString& userName, int depth, ST_FOUND& found) {
    // Bounds the recursion, and so the stack: values at depth 64 are still read, those below are
    // passed over.
    if (depth > kDeepestJson)
        return;
    if (value.isArray()) {
        for (const QJsonValue& child : value.toArray())
            Walk(child, userName, depth + 1, found);
        return;
    }
    if (!value.isObject())
        return;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString& key = it.key();
        if (key == u"xig_user_by_username"_s && it->isObject() && found.pk.isEmpty()) {
            const QJsonObject user = it->toObject();
            const QString name = user.value(u"username"_s).toString();
            // A page may embed other users, so the name must match, ignoring case. If either name
            // is empty there is nothing to compare and the user is accepted.
            if (userName.isEmpty() || name.isEmpty() ||
                name.compare(userName, Qt::CaseInsensitive) == 0) {
                // The three fields are taken together, so they describe the same user. If pk comes
                // out empty, a later match may still replace them.
                found.pk = JsonIdText(user.value(u"pk"_s));
                found.isPrivate = user.value(u"is_private"_s).toBool();
                found.viewerFollows = ViewerFollows(user);
            }
        } else if (key == u"polaris_ordered_timeline_connection"_s && it->isObject() &&
                   !found.firstPosts && it->toObject().value(u"edges"_s).isArray()) {
            found.firstPosts = it->toObject();
        } else if (key == u"page_logging"_s && it->isObject() && found.profileId.isEmpty()) {
            const QJsonObject logging = it->toObject();
            // Only the logging entry of a profile page is taken to carry the account's id.
            if (logging.value(u"name"_s).toString() == u"profilePage"_s)
                found.profileId =
                    JsonIdText(logging.value(u"params"_s).toObject().value(u"profile_id"_s));
        }
        // Goes on into values that were just read as well, since another wanted key may be nested
        // inside them.
        Walk(it.value(), userName, depth + 1, found);
    }
}

// The post's media item anywhere in the embedded JSON.
std::optional<QJsonObject> FindPostMedia(const QJsonValue& value, int depth) {
    if (depth > kDeepestJson)
        return std::nullopt;
    if (value.isArray()) {
        for (const QJsonValue& child : value.toArray())
            if (std::optional<QJsonObject> media = FindPostMedia(child, depth + 1))
                return media;
        return std::nullopt;
    }
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    // This level is tested before its children, so the outermost item on a branch wins.
    if (const QJsonValue media = object.value(u"xig_polaris_media"_s); media.isObject())
        return media.toObject();
    // Absent keys turn into empty objects and arrays along the chain, so a page without them just
    // fails the test. Only the first item is used.
    if (const QJsonValue items =
            object.value(u"xdt_api__v1__media__shortcode__web_info"_s).toObject().value(u"items"_s);
        !items.toArray().isEmpty() && items.toArray().first().isObject())
        return items.toArray().first().toObject();
    for (const QJsonValue& child : object)
        if (std::optional<QJsonObject> media = FindPostMedia(child, depth + 1))
            return media;
    return std::nullopt;
}

const QRegularExpression& DataBlock() {
    static const QRegularExpression block(
        uR"re(<script\b[^>]*\bdata-sjs\b[^>]*>(.*?)</script>)re"_s,
        QRegularExpression::DotMatchesEverythingOption);
    return block;
}

QJsonValue BlockJson(const QString& block) {
    const QJsonDocument json = QJsonDocument::fromJson(block.toUtf8());
    // Text that is not valid JSON becomes an empty object, in which both searches find nothing, so
    // one broken block does not stop the others.
    return json.isArray() ? QJsonValue(json.array()) : QJsonValue(json.object());
}

} // namespace

ST_SITETOKENS ReadSiteTokens(const QByteArray& page) {
    static const QRegularExpression lsd(uR"re(\["LSD",\[\],\{"token":"([^"]*)")re"_s);
    static const QRegularExpression dtsg(uR"re(\["DTSGInitialData",\[\],\{"token":"([^"]*)")re"_s);
    // The number may stand with or without quotes. Only digits are captured, so it does not need
    // to pass through Plain.
    static const QRegularExpression eimu(uR"re("IG_USER_EIMU"\s*:\s*"?(\d{1,32})"?)re"_s);
    const QString text = QString::fromUtf8(page);
    ST_SITETOKENS tokens{Plain(Captured(lsd, text)), Plain(Captured(dtsg, text)),
                         Captured(eimu, text)};
    // The older block only fills gaps: a token already read from the newer form is kept, and each
    // of the two is replaced on its own.
    if (tokens.lsd.isEmpty() || tokens.fbDtsg.isEmpty()) {
        const auto [l, f] = EqmcTokens(text);
        if (tokens.lsd.isEmpty())
            tokens.lsd = Plain(l);
        if (tokens.fbDtsg.isEmpty())
            tokens.fbDtsg = Plain(f);
    }
    return tokens;
}

ST_ACCOUNTPAGE ReadAccountPage(const QByteArray& page, const QString& userName) {
    static const QRegularExpression errorPage(uR"re("pageID"\s*:\s*"httpErrorPage")re"_s);
    const QString text = QString::fromUtf8(page);
    ST_ACCOUNTPAGE account;
    // Tested first, so an error page is reported as not available whatever else its blocks hold.
    if (errorPage.match(text).hasMatch()) {
        account.kind = AccountPageKind::NotAvailable;
        return account;
    }
    ST_FOUND found;
    // All blocks are walked before anything is decided, because the id and the first posts may sit
    // in different ones.
    for (auto blocks = DataBlock().globalMatch(text); blocks.hasNext();)
        Walk(BlockJson(blocks.next().captured(1)), userName, 0, found);
    // The profile id of the page itself is preferred; pk serves only when that one is missing or
    // is not an account id.
    for (const QString& id : {found.profileId, found.pk}) {
        if (IsAccountId(id)) {
            account.userId = id;
            break;
        }
    }
    // Without an id the rest is dropped too: posts or a privacy flag that were found are not
    // returned.
    if (account.userId.isEmpty())
        return account;
    account.kind = AccountPageKind::Account;
    account.isPrivate = found.isPrivate;
    account.viewerFollows = found.viewerFollows;
    account.firstPosts = std::move(found.firstPosts);
    return account;
}

std::optional<QJsonObject> ReadPostPageMedia(const QByteArray& page) {
    const QString text = QString::fromUtf8(page);
    for (auto blocks = DataBlock().globalMatch(text); blocks.hasNext();)
        if (std::optional<QJsonObject> media =
                FindPostMedia(BlockJson(blocks.next().captured(1)), 0))
            return media;
    return std::nullopt;
}
