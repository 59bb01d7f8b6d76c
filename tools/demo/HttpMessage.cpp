/*
 * Turns the bytes received so far into a request, and a finished response into the bytes to send.
 * ParseHttpRequest keeps no state: it reads the buffer from its start on each call, finds the end
 * of the head, then reads the request line, the headers and the body. Until the head and the
 * announced body are there it answers Incomplete, and the caller can try again with more bytes.
 * SerializeHttpResponse settles compression first, because the length header depends on it.
 */
#include "HttpMessage.h"

#include "GzipCompress.h"

#include <QList>

namespace {

// Returns the offset of the blank line that ends the head, or -1. Whichever form comes first wins,
// so a blank line inside the body is not taken for the end. For "GET / HTTP/1.1\r\n\r\n" the
// result is 14 with a separator of 4, and the body starts at 18.
qsizetype FindHeadEnd(const QByteArray& received, qsizetype& separatorLength) {
    const qsizetype crlf = received.indexOf("\r\n\r\n");
    const qsizetype lf = received.indexOf("\n\n");
    if (crlf >= 0 && (lf < 0 || crlf < lf)) {
        separatorLength = 4;
        return crlf;
    }
    separatorLength = 2;
    return lf;
}

bool SplitTarget(const QByteArray& target, ST_HTTPREQUEST& request) {
    QByteArray originForm = target;
    // Proxies and some clients send the absolute form; only its path counts here.
    if (originForm.startsWith("http://")) {
        const qsizetype pathStart = originForm.indexOf('/', 7);
        originForm = pathStart < 0 ? QByteArrayLiteral("/") : originForm.mid(pathStart);
    }
    if (!originForm.startsWith('/')) {
        return false;
    }
    // The query is cut off before decoding, so an encoded "%3F" stays part of the path:
    // "/a%3Fb?x=1" gives the path "/a?b" and the query "x=1".
    const qsizetype queryStart = originForm.indexOf('?');
    const QByteArray rawPath = queryStart < 0 ? originForm : originForm.left(queryStart);
    request.query = queryStart < 0 ? QByteArray() : originForm.mid(queryStart + 1);
    request.path = QByteArray::fromPercentEncoding(rawPath);
    return true;
}

} // namespace

// The first gzip entry decides: "br, gzip;q=0.5" gives true, "gzip;q=0" gives false. A q that is
// not a number reads as 0 and refuses too. A bare "*" does not count as gzip.
bool AcceptsGzip(QByteArrayView acceptEncoding) {
    for (const QByteArray& entry : acceptEncoding.toByteArray().split(',')) {
        const QList<QByteArray> parts = entry.split(';');
        const QByteArray coding = parts.first().trimmed().toLower();
        if (coding != "gzip" && coding != "x-gzip") {
            continue;
        }
        for (qsizetype i = 1; i < parts.size(); ++i) {
            const QByteArray parameter = parts[i].trimmed().toLower();
            if (parameter.startsWith("q=") && parameter.mid(2).toDouble() <= 0.0) {
                return false;
            }
        }
        return true;
    }
    return false;
}

// Headers are appended, and they are filled in even when the body is still Incomplete. Pass a
// fresh request on each attempt, or the headers of the earlier one appear twice.
RequestParse ParseHttpRequest(const QByteArray& received, ST_HTTPREQUEST& request) {
    qsizetype separatorLength = 0;
    const qsizetype headEnd = FindHeadEnd(received, separatorLength);
    if (headEnd < 0) {
        return received.size() > kMaxRequestHead ? RequestParse::TooLarge
                                                 : RequestParse::Incomplete;
    }
    // A long head can arrive together with its blank line, so the limit is needed here as well as
    // above.
    if (headEnd > kMaxRequestHead) {
        return RequestParse::TooLarge;
    }

    // Splitting at '\n' serves both line endings; the '\r' that may remain is removed by
    // trimmed().
    const QList<QByteArray> lines = received.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() != 3 || requestLine[0].isEmpty() ||
        !requestLine[2].startsWith("HTTP/1.")) {
        return RequestParse::Malformed;
    }
    request.method = requestLine[0];
    request.target = requestLine[1];
    if (!SplitTarget(request.target, request)) {
        return RequestParse::Malformed;
    }
    qsizetype contentLength = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) {
            return RequestParse::Malformed;
        }
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        request.headers.append({name, value});
        const QByteArray lower = name.toLower();
        if (lower == "accept-encoding") {
            // The header may be repeated; a later line without gzip does not take back an earlier
            // yes.
            request.acceptsGzip = request.acceptsGzip || AcceptsGzip(value);
        } else if (lower == "content-length") {
            bool ok = false;
            contentLength = value.toLongLong(&ok);
            if (!ok || contentLength < 0) {
                return RequestParse::Malformed;
            }
        } else if (lower == "transfer-encoding") {
            // The program sends its forms with a length; chunked bodies are not read.
            return RequestParse::Malformed;
        } else if (lower == "expect") {
            request.expectsContinue = value.toLower() == "100-continue";
        }
    }
    // Checked before the wait for the body, so a request announcing too much is refused from its
    // head alone.
    if (contentLength > kMaxRequestBody) {
        return RequestParse::TooLarge;
    }
    const qsizetype bodyStart = headEnd + separatorLength;
    if (received.size() - bodyStart < contentLength) {
        return RequestParse::Incomplete;
    }
    // Bytes beyond the announced length are left out; without a Content-Length the body is empty.
    request.body = received.mid(bodyStart, contentLength);
    return RequestParse::Complete;
}

QByteArray ReasonPhrase(int status) {
    switch (status) {
    case 200:
        return QByteArrayLiteral("OK");
    case 302:
        return QByteArrayLiteral("Found");
    case 400:
        return QByteArrayLiteral("Bad Request");
    case 401:
        return QByteArrayLiteral("Unauthorized");
    case 403:
        return QByteArrayLiteral("Forbidden");
    case 404:
        return QByteArrayLiteral("Not Found");
    case 405:
        return QByteArrayLiteral("Method Not Allowed");
    case 408:
        return QByteArrayLiteral("Request Timeout");
    case 413:
        return QByteArrayLiteral("Content Too Large");
    case 429:
        return QByteArrayLiteral("Too Many Requests");
    case 431:
        return QByteArrayLiteral("Request Header Fields Too Large");
    default:
        return QByteArrayLiteral("Unknown");
    }
}

QByteArray SerializeHttpResponse(const ST_HTTPRESPONSE& response, bool acceptsGzip, bool headOnly) {
    QByteArray body = response.body;
    bool gzipped = false;
    if (response.compressible && acceptsGzip) {
        QByteArray compressed = GzipCompress(body);
        // An empty result means there is nothing usable to send compressed, so the plain body goes
        // out without Content-Encoding.
        if (!compressed.isEmpty()) {
            body = std::move(compressed);
            gzipped = true;
        }
    }

    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                      ReasonPhrase(response.status) + "\r\nServer: kestrel-demo\r\n";
    if (!response.contentType.isEmpty()) {
        head += "Content-Type: " + response.contentType + "\r\n";
    }
    // Counts the body as sent, after compression. With headOnly the length is still that of the
    // body a GET would get.
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    if (gzipped) {
        head += "Content-Encoding: gzip\r\n";
    }
    // Sent for the uncompressed form too, since a cache must know that the answer depends on that
    // request header.
    if (response.compressible) {
        head += "Vary: Accept-Encoding\r\n";
    }
    if (response.status == 405) {
        head += "Allow: GET, HEAD\r\n";
    }
    for (const auto& [name, value] : response.headers) {
        head += name + ": " + value + "\r\n";
    }
    head += "Connection: close\r\n\r\n";
    return headOnly ? head : head + body;
}
