#pragma once

#include <QByteArray>

// The data as one gzip member (RFC 1952), as servers send Content-Encoding: gzip.
QByteArray GzipCompress(const QByteArray& data);
