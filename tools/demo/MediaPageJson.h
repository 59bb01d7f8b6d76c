// Media pages in the service's legacy JSON layout, filled from
// tests/data/api/legacy/media-page.json. Readers of this layout cut it with
// literal markers, so the field order within an item matters: the caption
// object first (its text before anything else named "text"), then the picture
// blocks (each "url" first and followed by a comma), then "type" directly
// followed by the item's "id".
#pragma once

#include "ApiTemplate.h"
#include "DemoAccount.h"
#include "DemoAnswerValues.h"

#include <QByteArray>

#include <span>

QByteArray WriteMediaPage(const CTemplateValues& accountValues, std::span<const ST_DEMOITEM> items,
                          bool moreAvailable, const ST_DEMOHOST& host);
