// What the paging guards keep of a cursor or a request: a hash, not the text.
#pragma once

#include <QByteArray>
#include <QStringView>

QByteArray PagingKey(QStringView text);
