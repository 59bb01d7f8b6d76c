// Which query id an operation is asked with, and where it came from: an id
// the user set in the INI file wins, then one read from the site's scripts
// in this run, then one kept from an earlier run, then the release's own.
// An id the service refuses is not asked again in the run and leaves the
// cache, so the next source's id is tried.
#pragma once

#include "sources/api/QueryIdCache.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>

#include <mutex>

enum class QueryIdOrigin { None, Setting, Page, Cache, BuiltIn };

struct ST_QUERYID {
    QString id; // empty: every known id was refused
    QueryIdOrigin origin = QueryIdOrigin::None;
    QDate found; // for ids of the page and the cache
};

// The id this release knows for the operation; empty when none.
QString BuiltInQueryId(const QString& operation);

// Where an id came from, for the user ("页面", "缓存 2026-11-30" …).
QString QueryIdOriginText(const ST_QUERYID& id);

class CQueryIds {
public:
    // settings: operation -> the id set in the INI file; cache may be null.
    CQueryIds(QHash<QString, QString> settings, CQueryIdCache* cache);

    ST_QUERYID Current(const QString& operation) const;
    // Ids read from the site today; kept in the cache as well.
    void Found(const QHash<QString, QString>& ids, const QDate& today);
    // The service refused the operation's id (its variables are out of date,
    // the query fails, the route answers feedback_required).
    void Refused(const QString& operation, const QString& id);

    // Whether a script may still be read for ids in this run: each once, and
    // a few in all; true takes it.
    bool TakeScript(const QString& address);

private:
    bool IsRefused(const QString& operation, const QString& id) const;

    mutable std::mutex mutex_;
    QHash<QString, QString> settings_;
    CQueryIdCache* cache_ = nullptr;
    QHash<QString, CQueryIdCache::ST_ENTRY> found_;
    QSet<QString> refused_; // "operation\nid"
    QSet<QString> scriptsRead_;
};
