// A loopback configuration service whose answers are made by the answer tool's
// own code, so the program and the tool are checked against each other.
#pragma once

#include "ConfigAnswer.h"
#include "HttpTestServer.h"

#include "remote/ServerInfo.h"
#include "settings/ExtendedSettings.h"
#include "sources/SourceTable.h"

#include <QStringList>

#include <gtest/gtest.h>

inline QStringList SevenItems() {
    return {QStringLiteral("14.09.25.01"),
            QStringLiteral("http://example.org/update?a=1&b=2"),
            QStringLiteral("请使用 Instagram 专用版"),
            QStringLiteral("http://example.org/notice"),
            QString(),
            QStringLiteral("五"),
            QString()};
}

// The address of a port nothing listens on: a server that does not answer.
inline QString ClosedServerUrl(const char* path) {
    testsupport::HttpTestServer gone;
    const QString url = gone.Url(path);
    gone.Stop();
    return url;
}

inline ServerInfo ServerInfoFor(const QStringList& servers) {
    ExtendedSettings settings;
    settings.configServers = servers.join(u'|');
    return ServerInfo(settings);
}

class ConfigServiceTest : public ::testing::Test {
protected:
    testsupport::HttpTestServer server;

    // A first answer at firstPath naming further addresses on this server.
    void ServeFirst(const QByteArray& firstPath, const QStringList& furtherPaths,
                    bool gzip = false) {
        QStringList addresses;
        for (const QString& path : furtherPaths)
            addresses.append(server.Url(path));
        Serve(firstPath, MakeFirstAnswer(addresses), gzip);
    }

    void ServeSecond(const QByteArray& path, const QStringList& items, bool gzip = false) {
        Serve(path, MakeSecondAnswer(items, DefaultSourceNames()), gzip);
    }

    void Serve(const QByteArray& path, const QByteArray& body, bool gzip) {
        testsupport::HttpReply reply = testsupport::HttpReply::Text(body);
        if (gzip)
            reply.Gzipped();
        server.Serve(path, reply);
    }
};
