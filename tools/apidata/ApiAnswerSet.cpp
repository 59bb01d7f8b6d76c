#include "ApiAnswerSet.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>

namespace {

// Percent-decoded fields of a query or a form; '+' is a space in both.
QHash<QString, QString> Fields(QByteArray encoded) {
    // QUrlQuery leaves a plus sign as it is, so it is turned into an encoded space first; a real
    // plus arrives as %2B and survives: a+b%2Bc reads "a b+c".
    encoded.replace('+', "%20");
    QHash<QString, QString> fields;
    const QUrlQuery query(QString::fromLatin1(encoded));
    for (const auto& [name, value] : query.queryItems(QUrl::FullyDecoded))
        if (!fields.contains(name))
            fields.insert(name, value);
    return fields;
}

QHash<QString, QString> Cookies(const ST_SERVEDREQUEST& request) {
    QHash<QString, QString> cookies;
    for (const auto& [name, value] : request.headers) {
        if (name.compare("cookie", Qt::CaseInsensitive) != 0)
            continue;
        for (const QByteArray& pair : value.split(';')) {
            // Splitting at the first equals sign keeps later ones in the value, so t=a=b gives t
            // the value a=b. Pairs without a name are skipped, and a repeated name takes the last
            // value, whereas Fields keeps the first.
            const qsizetype equals = pair.indexOf('=');
            if (equals > 0)
                cookies.insert(QString::fromLatin1(pair.left(equals).trimmed()),
                               QString::fromLatin1(pair.mid(equals + 1).trimmed()));
        }
    }
    return cookies;
}

QHash<QString, QString> Headers(const ST_SERVEDREQUEST& request) {
    QHash<QString, QString> headers;
    for (const auto& [name, value] : request.headers) {
        // Header names ignore case, so they are stored in lower case; FieldsMatch must be called
        // with lowerNames set to find them.
        const QString key = QString::fromLatin1(name).toLower();
        if (!headers.contains(key))
            headers.insert(key, QString::fromUtf8(value.trimmed()));
    }
    return headers;
}

// null: absent; "*": present; a text: equal; {"json":{…}}: a JSON object whose
// named members match the same way (members given as objects or arrays equal).
bool ValueMatches(const QJsonValue& pattern, const std::optional<QString>& value);

bool JsonMatches(const QJsonObject& pattern, const QString& text) {
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject())
        return false;
    const QJsonObject object = document.object();
    for (auto it = pattern.begin(); it != pattern.end(); ++it) {
        const bool present = object.contains(it.key());
        // A null pattern demands that the member be missing; any other demands that it be there. A
        // member whose own value is null counts as there.
        if (it->isNull() ? present : !present)
            return false;
        if (it->isNull() || (it->isString() && it->toString() == QStringLiteral("*")))
            continue;
        // The comparison includes the JSON type: the pattern 12 doesn't match the member "12".
        if (object.value(it.key()) != it.value())
            return false;
    }
    return true;
}

bool ValueMatches(const QJsonValue& pattern, const std::optional<QString>& value) {
    if (pattern.isNull())
        return !value;
    if (!value)
        return false;
    if (pattern.isObject())
        return JsonMatches(pattern.toObject().value(QStringLiteral("json")).toObject(), *value);
    // A number or boolean gives an empty text here, so the index has to write such values in
    // quotes.
    const QString text = pattern.toString();
    return text == QStringLiteral("*") || text == *value;
}

bool FieldsMatch(const QJsonObject& patterns, const QHash<QString, QString>& fields,
                 bool lowerNames = false) {
    // Only names the pattern lists are looked at; further fields in the request don't matter, and
    // an absent pattern section accepts everything.
    for (auto it = patterns.begin(); it != patterns.end(); ++it) {
        const QString name = lowerNames ? it.key().toLower() : it.key();
        const auto found = fields.constFind(name);
        const std::optional<QString> value =
            found == fields.cend() ? std::nullopt : std::optional<QString>(found.value());
        if (!ValueMatches(it.value(), value))
            return false;
    }
    return true;
}

// Paths compare segment by segment; "*" stands for any one segment.
bool PathMatches(const QString& pattern, const QByteArray& path) {
    const QStringList want = pattern.split(QLatin1Char('/'));
    const QStringList have = QString::fromUtf8(path).split(QLatin1Char('/'));
    if (want.size() != have.size())
        return false;
    for (qsizetype i = 0; i < want.size(); ++i)
        if (want.at(i) != QStringLiteral("*") && want.at(i) != have.at(i))
            return false;
    return true;
}

bool RequestMatches(const QJsonObject& pattern, const ST_SERVEDREQUEST& request) {
    const QString method = pattern.value(QStringLiteral("method")).toString(QStringLiteral("GET"));
    // A HEAD asks for what a GET would get.
    const QByteArray asked = request.method == "HEAD" ? QByteArrayLiteral("GET") : request.method;
    if (method.toLatin1() != asked)
        return false;
    if (!PathMatches(pattern.value(QStringLiteral("path")).toString(), request.path))
        return false;
    return FieldsMatch(pattern.value(QStringLiteral("query")).toObject(), Fields(request.query)) &&
           FieldsMatch(pattern.value(QStringLiteral("form")).toObject(), Fields(request.body)) &&
           FieldsMatch(pattern.value(QStringLiteral("headers")).toObject(), Headers(request),
                       true) &&
           FieldsMatch(pattern.value(QStringLiteral("cookies")).toObject(), Cookies(request));
}

// "query:max_id", "form:variables.after": the field, or a member of the JSON
// object a field holds; "path:N": the path's segment N.
QString ListKey(const QString& where, const ST_SERVEDREQUEST& request) {
    const qsizetype colon = where.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return {};
    const QString source = where.left(colon);
    // "path:2": a segment of the path, as the short code of /p/<code>/.
    if (source == QStringLiteral("path")) {
        const QStringList segments = QString::fromUtf8(request.path).split(QLatin1Char('/'));
        bool number = false;
        const qsizetype index = where.mid(colon + 1).toLongLong(&number);
        return number && index >= 0 && index < segments.size() ? segments.at(index) : QString();
    }
    const QStringList parts = where.mid(colon + 1).split(QLatin1Char('.'));
    const QHash<QString, QString> fields =
        Fields(source == QStringLiteral("form") ? request.body : request.query);
    const QString field = fields.value(parts.first());
    if (parts.size() == 1)
        return field;
    const QJsonValue member = QJsonDocument::fromJson(field.toUtf8()).object().value(parts.at(1));
    return member.isString() ? member.toString() : QString();
}

QByteArray IncludeDataFile(const QString& name) {
    return ReadApiDataFile(name);
}

} // namespace

QByteArray ReadApiDataFile(const QString& name) {
    // Names come from the index files and the templates, which ship inside
    // the program; a name that climbs out is refused all the same.
    if (name.isEmpty() || name.contains(QStringLiteral("..")))
        return {};
    QFile file(QStringLiteral(":/apidata/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    // Only one newline goes, so a file that ends in a blank line keeps one. A file holding nothing
    // but a newline comes back empty, as a missing one does.
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    return bytes;
}

std::optional<CApiAnswerSet> CApiAnswerSet::Load(const QString& name, const CTemplateValues& values,
                                                 QString& error) {
    const QByteArray index = ReadApiDataFile(name + QStringLiteral("/index.json"));
    if (index.isEmpty()) {
        error = QStringLiteral("no answer set named %1").arg(name);
        return std::nullopt;
    }
    QString fillError;
    // Placeholders are filled before the parse, so a value with quotes or backslashes needs the
    // :json or :ascii form to leave the index readable.
    const QByteArray filled = FillTemplate(index, values, IncludeDataFile, &fillError);
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(filled, &parseError);
    if (!fillError.isEmpty() || !document.isObject()) {
        error = QStringLiteral("%1/index.json: %2")
                    .arg(name, fillError.isEmpty() ? parseError.errorString() : fillError);
        return std::nullopt;
    }
    CApiAnswerSet set;
    set.name_ = name;
    set.values_ = values;
    for (const QJsonValue& entry : document.object().value(QStringLiteral("answers")).toArray()) {
        const QJsonObject object = entry.toObject();
        set.entries_.push_back({object, object.value(QStringLiteral("variant")).toString()});
    }
    return set;
}

std::optional<ST_SERVEDANSWER> CApiAnswerSet::Answer(const ST_SERVEDREQUEST& request,
                                                     const QStringList& activeVariants,
                                                     const ApiListFn& lists) const {
    // Variant answers stand in front of the plain ones they replace.
    for (const bool variants : {true, false}) {
        for (const ST_ENTRY& entry : entries_) {
            // The first pass skips plain entries (true == true), the second skips variants (false
            // == false).
            if (entry.variant.isEmpty() == variants)
                continue;
            if (variants && !activeVariants.contains(entry.variant))
                continue;
            // The search ends with the first match even when Build gives nothing, so a failed
            // variant doesn't fall back to the plain answer.
            if (RequestMatches(entry.index.value(QStringLiteral("request")).toObject(), request))
                return Build(entry, request, lists);
        }
    }
    return std::nullopt;
}

std::optional<ST_SERVEDANSWER> CApiAnswerSet::Build(const ST_ENTRY& entry,
                                                    const ST_SERVEDREQUEST& request,
                                                    const ApiListFn& lists) const {
    const QJsonObject& index = entry.index;
    const QJsonObject pattern = index.value(QStringLiteral("request")).toObject();
    ST_SERVEDANSWER answer;
    answer.name = index.value(QStringLiteral("name")).toString();
    // Built from the pattern, not the request: requests that differ just in a starred segment
    // share a route, and a HEAD shares it with GET.
    answer.route = pattern.value(QStringLiteral("method")).toString(QStringLiteral("GET")) +
                   QLatin1Char(' ') + pattern.value(QStringLiteral("path")).toString();
    answer.throttled = index.value(QStringLiteral("throttle")).toBool(true);
    answer.status = index.value(QStringLiteral("status")).toInt(200);
    // Header texts were filled in Load; values that the list function adds below reach only the
    // body.
    const QJsonObject headers = index.value(QStringLiteral("headers")).toObject();
    for (auto it = headers.begin(); it != headers.end(); ++it)
        answer.headers.append({it.key().toLatin1(), it->toString().toUtf8()});

    // A copy, so that one request's list values don't stay in the set for the next.
    CTemplateValues values = values_;
    const QJsonObject list = index.value(QStringLiteral("list")).toObject();
    if (!list.isEmpty()) {
        // Without a list function, an entry that asks for a list gives no answer.
        const std::optional<CTemplateValues> listed =
            lists ? lists(list.value(QStringLiteral("kind")).toString(),
                          ListKey(list.value(QStringLiteral("key")).toString(), request))
                  : std::nullopt;
        // A cursor or code that names nothing: the service's not-found answer.
        if (!listed)
            return std::nullopt;
        values.Merge(*listed);
    }
    const QString body = index.value(QStringLiteral("body")).toString();
    // A named body file wins over inline text; if it can't be read, the answer is returned with an
    // empty body.
    const QByteArray text = body.isEmpty() ? index.value(QStringLiteral("text")).toString().toUtf8()
                                           : ReadApiDataFile(body);
    answer.body = FillTemplate(text, values, IncludeDataFile);
    return answer;
}
