/*
 * Fills the page template with the account's values joined by those of the given items. The
 * caller's values are copied first, so one account set serves many pages.
 */
#include "MediaPageJson.h"

#include "ApiAnswerSet.h"

using namespace Qt::StringLiterals;

namespace {

QByteArray Include(const QString& name) {
    return ReadApiDataFile(name);
}

} // namespace

QByteArray WriteMediaPage(const CTemplateValues& accountValues, std::span<const ST_DEMOITEM> items,
                          bool moreAvailable, const ST_DEMOHOST& host) {
    // Read on the first call only.
    static const QByteArray page = ReadApiDataFile(u"legacy/media-page.json"_s);
    CTemplateValues values = accountValues;
    values.Merge(PageValues(items, moreAvailable, host));
    return FillTemplate(page, values, Include);
}
