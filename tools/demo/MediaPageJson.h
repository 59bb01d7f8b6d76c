// Media pages in the service's legacy JSON layout. Readers of this layout cut
// it with literal markers, so the field order within an item matters: the
// caption object first (its text before anything else named "text"), then the
// picture blocks (each "url" first and followed by a comma), then "type"
// directly followed by the item's "id".
#pragma once

#include "DemoAccount.h"

#include <QByteArray>
#include <QStringView>

#include <span>

// JSON string content as the service wrote it: ASCII only, everything else as
// \uXXXX (surrogate pairs for characters beyond the BMP), slashes as \/.
QByteArray EscapeJsonText(QStringView text);

QByteArray WriteMediaPage(const CDemoAccount& account, std::span<const ST_DEMOITEM> items,
                          bool moreAvailable, const QByteArray& profilePictureAddress);
