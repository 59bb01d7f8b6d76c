// One loopback server, one request and one fetch object per case; the shared
// cookie jar starts empty.
#pragma once

#include "HttpTestServer.h"
#include "QtPrinters.h"
#include "net/CookieJar.h"
#include "net/URLSource2.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>

class EngineTest : public ::testing::Test {
protected:
    EngineTest() { CCookieJar::Instance().Clear(); }

    bool Send(const char* path, unsigned flags = 0) {
        request.address = server.Url(path);
        return source.SendRequest(request, flags);
    }
    QString FilePath(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }
    // Everything in the download folder: proves no partial or temporary file stayed.
    QStringList FolderEntries() const {
        return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    static qint64 MillisecondsSince(std::chrono::steady_clock::time_point start) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now() - start)
            .count();
    }

    testsupport::HttpTestServer server;
    ST_URLREQUEST request{QString(), QString(), 3000};
    CURLSource2 source;
    QTemporaryDir folder;
};
