// Builds the legacy Instagram media pages that the reader cuts: one JSON item
// per picture, laid out as the service sent them (caption object first, the
// picture blocks with "url" first, "type" directly before the item id). Ids
// also stand inside the caption and user objects, so a reader that takes the
// wrong id shows. Shared by the reader, controller and end-to-end tests.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace mediapage {

// JSON string contents as the service wrote them: ASCII only, "\/" for
// slashes, \uXXXX for everything else outside ASCII.
inline QByteArray EscapeJson(const QString& text) {
    QByteArray out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'"')
            out += "\\\"";
        else if (u == u'\\')
            out += "\\\\";
        else if (u == u'/')
            out += "\\/";
        else if (u >= 0x20 && u < 0x7F)
            out += static_cast<char>(u);
        else
            out += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0')).toLatin1();
    }
    return out;
}

// Where the service put full pictures: a photo host ending in "com" and a path
// starting with "/hphotos-" and a server tag.
inline QString ServiceAddress(const QString& name) {
    return QStringLiteral("http://photos.example.com/hphotos-xaf1/t51.2885-15/") + name;
}

// The address the reader makes of ServiceAddress(name) for a photo host.
inline QString RewrittenAddress(const QString& photoHost, const QString& name) {
    return QStringLiteral("http://") + photoHost + QStringLiteral("/hphotos-ak-xaf1/t51.2885-15/") +
           name;
}

struct ST_ITEM {
    QString id;                        // the item id; empty: no id after "type"
    std::optional<QByteArray> caption; // raw JSON text of "text"; none: "caption":null
    QString standard;                  // picture addresses, unescaped; empty: no such block
    QString thumbnail;
    QString low;
};

// The usual item: its picture in all three sizes at the service's addresses.
inline ST_ITEM Picture(const QString& id, const QString& caption) {
    ST_ITEM item;
    item.id = id;
    item.caption = EscapeJson(caption);
    item.standard = ServiceAddress(id + QStringLiteral(".jpg"));
    item.thumbnail = ServiceAddress(QStringLiteral("s150x150/") + id + QStringLiteral(".jpg"));
    item.low = ServiceAddress(QStringLiteral("s320x320/") + id + QStringLiteral(".jpg"));
    return item;
}

inline QByteArray Block(const char* name, const QString& address, int size) {
    if (address.isEmpty())
        return {};
    return QByteArray("\"") + name + "\":{\"url\":\"" + EscapeJson(address) +
           "\",\"width\":" + QByteArray::number(size) + ",\"height\":" + QByteArray::number(size) +
           "},";
}

inline QByteArray Item(const ST_ITEM& item) {
    QByteArray json = "{\"caption\":";
    if (item.caption)
        json += "{\"created_time\":\"1420070400\",\"text\":\"" + *item.caption +
                "\",\"from\":{\"username\":\"acct\",\"id\":\"4242\"},\"id\":\"17" +
                item.id.toLatin1() + "\"}";
    else
        json += "null";
    QByteArray blocks = Block("low_resolution", item.low, 320) +
                        Block("thumbnail", item.thumbnail, 150) +
                        Block("standard_resolution", item.standard, 640);
    blocks.chop(blocks.endsWith(',') ? 1 : 0);
    json += ",\"images\":{" + blocks + "},\"likes\":{\"count\":7},\"type\":\"image\"";
    // An item without an id carries no id after "type" at all.
    if (!item.id.isEmpty())
        json += ",\"id\":\"" + item.id.toLatin1() + "\",\"user\":{\"id\":\"4242\"}";
    json += "}";
    return json;
}

inline QByteArray Page(const QList<ST_ITEM>& items) {
    QByteArray json = "{\"status\":\"ok\",\"items\":[";
    for (qsizetype i = 0; i < items.size(); ++i)
        json += (i > 0 ? "," : "") + Item(items.at(i));
    return json + "],\"more_available\":true}";
}

// The page after the last media: no caption marker.
inline QByteArray EndPage() {
    return "{\"status\":\"ok\",\"items\":[],\"more_available\":false}";
}

} // namespace mediapage
