// Just enough HTTP/1.1 for the demo server: GET and HEAD requests, POST
// requests with a Content-Length body (the service's query forms), and
// responses that close the connection after being sent.
#pragma once

#include <QByteArray>
#include <QList>

#include <utility>

struct ST_HTTPREQUEST {
    QByteArray method;
    QByteArray target; // as sent, for the request log
    QByteArray path;   // percent-decoded, without the query
    QByteArray query;  // still percent-encoded
    bool acceptsGzip = false;
    QList<std::pair<QByteArray, QByteArray>> headers; // as sent
    QByteArray body;
    bool expectsContinue = false; // "Expect: 100-continue" before the body
};

struct ST_HTTPRESPONSE {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    bool compressible = false; // gzip it when the client accepts gzip
    int delayMs = 0;           // sent after this long, as a slow service would
    QList<std::pair<QByteArray, QByteArray>> headers; // more, e.g. Set-Cookie, Location
};

enum class RequestParse { Incomplete, Complete, Malformed, TooLarge };

// Longest request head and body accepted; the requests of the program are far
// shorter.
inline constexpr qsizetype kMaxRequestHead = 16 * 1024;
inline constexpr qsizetype kMaxRequestBody = 64 * 1024;

RequestParse ParseHttpRequest(const QByteArray& received, ST_HTTPREQUEST& request);

QByteArray SerializeHttpResponse(const ST_HTTPRESPONSE& response, bool acceptsGzip, bool headOnly);

QByteArray ReasonPhrase(int status);

// Whether an Accept-Encoding value allows gzip (a q of 0 refuses it).
bool AcceptsGzip(QByteArrayView acceptEncoding);
