/*
 * Generates a list of media items from a seed and serves it in pages. The constructor fills the
 * list once with strictly falling media ids, and PageAfter and FindItem rely on that order for
 * their binary searches. Pages are spans into the account's own vector, not copies, so they must
 * not outlive it.
 */
#include "DemoAccount.h"

#include "DemoCaptions.h"

#include <algorithm>
#include <array>
#include <random>

namespace {

// Media ids of the time looked like this: 18 to 19 digits, falling with age.
constexpr quint64 kNewestMediaId = 1123456789000000000ULL;
constexpr quint64 kMediaIdStep = 7919;
constexpr qint64 kNewestCreatedTime = 1420070400; // 2015-01-01 00:00 UTC
constexpr qint64 kSecondsBetweenPosts = 7 * 3600;

} // namespace

CDemoAccount::CDemoAccount(QString name, int pictureCount, int pageSize, quint32 seed)
    : m_name(std::move(name)), m_pageSize(pageSize) {
    static const std::array<QByteArray, 3> kServerTags = {
        QByteArrayLiteral("xaf1"), QByteArrayLiteral("xpa1"), QByteArrayLiteral("xfa1")};
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> likes(0, 999);
    // Each step of the seed moves the ids up by 100000: seed 2 starts 200000 above the base.
    const quint64 newest = kNewestMediaId + static_cast<quint64>(seed) * 100000ULL;

    m_items.reserve(static_cast<std::size_t>(pictureCount));
    for (int index = 0; index < pictureCount; ++index) {
        ST_DEMOITEM item;
        item.number = index + 1;
        item.mediaId = newest - static_cast<quint64>(index) * kMediaIdStep;
        item.caption = DemoCaption(item.number);
        item.serverTag = kServerTags[static_cast<std::size_t>(index) % kServerTags.size()];
        item.createdTime = kNewestCreatedTime - index * kSecondsBetweenPosts;
        item.likes = likes(random);
        m_items.push_back(std::move(item));
    }
}

QByteArray CDemoAccount::ItemId(const ST_DEMOITEM& item) {
    return QByteArray::number(item.mediaId) + '_' + UserId();
}

std::span<const ST_DEMOITEM> CDemoAccount::PageAfter(QStringView maxId) const {
    // Without an underscore indexOf gives -1, for which left() returns the whole text, so a bare
    // media id works as well as a full item id.
    const QStringView mediaPart = maxId.left(maxId.indexOf(u'_'));
    bool readable = false;
    const quint64 olderThan = mediaPart.toULongLong(&readable);

    auto first = m_items.begin();
    if (readable) {
        // Items are sorted newest (largest id) first; a binary search keeps
        // listing a large account linear.
        first = std::partition_point(
            m_items.begin(), m_items.end(),
            [olderThan](const ST_DEMOITEM& item) { return item.mediaId >= olderThan; });
    }
    // An id at or below the oldest item's puts first at the end: offset equals the size, count is
    // 0 and the page is empty.
    const auto offset = static_cast<std::size_t>(std::distance(m_items.begin(), first));
    const std::size_t count =
        std::min(m_items.size() - offset, static_cast<std::size_t>(m_pageSize));
    return std::span<const ST_DEMOITEM>(m_items).subspan(offset, count);
}

bool CDemoAccount::HasItemsAfter(std::span<const ST_DEMOITEM> page) const {
    if (page.empty()) {
        return false;
    }
    // Compares addresses, not contents, so page must be a span of this account's list; with a copy
    // of the last item the answer would be true.
    return &page.back() != &m_items.back();
}

const ST_DEMOITEM* CDemoAccount::FindItem(quint64 mediaId) const {
    // The strict comparison stops at the item itself, where the >= in PageAfter steps past it.
    const auto found =
        std::partition_point(m_items.begin(), m_items.end(),
                             [mediaId](const ST_DEMOITEM& item) { return item.mediaId > mediaId; });
    return found == m_items.end() || found->mediaId != mediaId ? nullptr : &*found;
}
