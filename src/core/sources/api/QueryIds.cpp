#include "sources/api/QueryIds.h"

#include "sources/api/QueryDefaults.h"
#include "sources/api/QueryIdScan.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

QString BuiltInQueryId(const QString& operation) {
    static const QHash<QString, QString> ids{
        {kSignedInPostsOperation, kLoggedInQueryDocId},
        {kSignedOutPostsOperation, kLoggedOutQueryDocId},
        {kPostOperation, kPostQueryDocId},
        {kHighlightsTrayOperation, kHighlightsTrayQueryDocId},
        {kHighlightsOperation, kHighlightsQueryDocId},
        {kStoriesOperation, kStoriesQueryDocId},
        {kReelsTabOperation, kReelsTabQueryDocId},
        {kTaggedOperation, kTaggedQueryDocId},
    };
    return ids.value(operation);
}

QString QueryIdOriginText(const ST_QUERYID& id) {
    switch (id.origin) {
    case QueryIdOrigin::Setting:
        return QCoreApplication::translate("QueryIds", "设置");
    case QueryIdOrigin::Page:
        return QCoreApplication::translate("QueryIds", "网站脚本 %1")
            .arg(id.found.toString(Qt::ISODate));
    case QueryIdOrigin::Cache:
        return QCoreApplication::translate("QueryIds", "缓存 %1")
            .arg(id.found.toString(Qt::ISODate));
    case QueryIdOrigin::BuiltIn:
        return QCoreApplication::translate("QueryIds", "内置");
    case QueryIdOrigin::None:
        break;
    }
    return QCoreApplication::translate("QueryIds", "无可用编号");
}

CQueryIds::CQueryIds(QHash<QString, QString> settings, CQueryIdCache* cache)
    : settings_(std::move(settings)), cache_(cache) {}

bool CQueryIds::IsRefused(const QString& operation, const QString& id) const {
    return refused_.contains(operation + u'\n' + id);
}

ST_QUERYID CQueryIds::Current(const QString& operation) const {
    std::lock_guard lock(mutex_);
    const auto usable = [&](const QString& id) {
        return !id.isEmpty() && !IsRefused(operation, id);
    };
    if (const QString id = settings_.value(operation); usable(id))
        return {id, QueryIdOrigin::Setting, {}};
    if (const auto it = found_.constFind(operation); it != found_.cend() && usable(it->id))
        return {it->id, QueryIdOrigin::Page, it->found};
    if (cache_) {
        if (const std::optional<CQueryIdCache::ST_ENTRY> entry = cache_->Find(operation);
            entry && usable(entry->id))
            return {entry->id, QueryIdOrigin::Cache, entry->found};
    }
    if (const QString id = BuiltInQueryId(operation); usable(id))
        return {id, QueryIdOrigin::BuiltIn, {}};
    return {};
}

void CQueryIds::Found(const QHash<QString, QString>& ids, const QDate& today) {
    std::lock_guard lock(mutex_);
    for (auto it = ids.cbegin(); it != ids.cend(); ++it) {
        // An id refused in this run stays refused, wherever it shows up again.
        if (IsRefused(it.key(), it.value()))
            continue;
        found_.insert(it.key(), {it.value(), today});
        if (cache_)
            cache_->Remember(it.key(), it.value(), today);
    }
}

void CQueryIds::Refused(const QString& operation, const QString& id) {
    std::lock_guard lock(mutex_);
    refused_.insert(operation + u'\n' + id);
    if (found_.value(operation).id == id)
        found_.remove(operation);
    if (cache_)
        cache_->Forget(operation, id);
}

bool CQueryIds::TakeScript(const QString& address) {
    std::lock_guard lock(mutex_);
    if (scriptsRead_.contains(address) || scriptsRead_.size() >= 2 * kMostScriptsRead)
        return false;
    scriptsRead_.insert(address);
    return true;
}
