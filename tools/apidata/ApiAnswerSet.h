// One set of hand-written answers of the service (a folder under
// tests/data/api, built into the program as resources): its index names the
// request each answer is for, its status, headers and body template. Served
// alike by the tests' loopback server and by the demo server.
#pragma once

#include "ApiTemplate.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

struct ST_SERVEDREQUEST {
    QByteArray method;
    QByteArray path;  // percent-decoded, without the query
    QByteArray query; // still percent-encoded
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body; // a form: application/x-www-form-urlencoded
};

struct ST_SERVEDANSWER {
    QString name;  // the index entry that answered
    QString route; // what the demo server counts requests by: method and path
    bool throttled = true;
    int status = 200;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
};

// Values for the answers that list something ("list" in the index): the kind
// of list and the key the request gave (a cursor, a short code; empty on the
// first page). Gives items, next_cursor, more_available … or nothing when
// the key names nothing.
using ApiListFn =
    std::function<std::optional<CTemplateValues>(const QString& kind, const QString& key)>;

class CApiAnswerSet {
public:
    // Reads :/apidata/<name>/index.json and fills its placeholders with values
    // (the account, its id, the tokens, the picture host …). Empty with error
    // set when the set is missing or its index unreadable.
    static std::optional<CApiAnswerSet> Load(const QString& name, const CTemplateValues& values,
                                             QString& error);

    // The first answer whose request matches, of those without a variant or
    // with one of the active variants (those first); nothing when none does.
    std::optional<ST_SERVEDANSWER> Answer(const ST_SERVEDREQUEST& request,
                                          const QStringList& activeVariants = {},
                                          const ApiListFn& lists = {}) const;

    const QString& Name() const { return name_; }

private:
    struct ST_ENTRY {
        QJsonObject index;
        QString variant;
    };

    std::optional<ST_SERVEDANSWER> Build(const ST_ENTRY& entry, const ST_SERVEDREQUEST& request,
                                         const ApiListFn& lists) const;

    QString name_;
    CTemplateValues values_;
    std::vector<ST_ENTRY> entries_;
};

// The resource file of that name under :/apidata/, without its final newline
// (the files end in one, the answers do not); empty when there is none.
QByteArray ReadApiDataFile(const QString& name);
