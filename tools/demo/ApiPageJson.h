// Answers of the service's current web API for the demo account: the account
// lookup (web_profile_info) and the feed pages (feed/user/<id>), with the
// fields readers of that API take and a few they ignore, as the service sends
// them (compact UTF-8 JSON).
#pragma once

#include "DemoAccount.h"

#include <QByteArray>

#include <span>

QByteArray WriteApiProfile(const CDemoAccount& account);

// One feed page. Every item is a single picture offered in two sizes, the
// full one at pictureBase + "/hphotos-ak-<tag>/t51.2885-15/<media id>.jpg"
// with a signature query as the service's picture addresses carry.
QByteArray WriteApiFeedPage(const CDemoAccount& account, std::span<const ST_DEMOITEM> items,
                            bool moreAvailable, const QByteArray& pictureBase);
