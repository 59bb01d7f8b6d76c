// The generated demo account: its media items, newest first, and its paging.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <span>
#include <vector>

struct ST_DEMOITEM {
    int number = 0; // 1-based position in the listing; drawn on the picture
    quint64 mediaId = 0;
    std::optional<QString> caption;
    QByteArray serverTag; // the photo server part of the picture path
    qint64 createdTime = 0;
    int likes = 0;
};

class CDemoAccount {
public:
    CDemoAccount(QString name, int pictureCount, int pageSize, quint32 seed);

    const QString& Name() const { return m_name; }
    static QByteArray UserId() { return QByteArrayLiteral("1"); }
    const std::vector<ST_DEMOITEM>& Items() const { return m_items; }
    int PageSize() const { return m_pageSize; }

    // "<media id>_<user id>", the id the listing pages by.
    static QByteArray ItemId(const ST_DEMOITEM& item);

    // The page that follows maxId: the items older than the media id it starts
    // with, at most one page of them. An empty or unreadable id gives the
    // first page, as the service did.
    std::span<const ST_DEMOITEM> PageAfter(QStringView maxId) const;
    bool HasItemsAfter(std::span<const ST_DEMOITEM> page) const;

    const ST_DEMOITEM* FindItem(quint64 mediaId) const;

private:
    QString m_name;
    int m_pageSize;
    std::vector<ST_DEMOITEM> m_items;
};
