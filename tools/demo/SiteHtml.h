// The HTML pages of the demo server.
#pragma once

#include "DemoAccount.h"

#include <QByteArray>

// What this server is and which address and settings to use, in Chinese and English.
QByteArray WriteIndexPage(const CDemoAccount& account, quint16 port);

// The account page carries the first media page inside a script element, so
// that a reader cutting markers finds the same items as on the first media page.
QByteArray WriteAccountPage(const CDemoAccount& account, const QByteArray& firstMediaPage);

QByteArray WriteNotFoundPage();
