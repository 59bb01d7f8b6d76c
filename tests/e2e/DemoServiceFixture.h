// The set-up the demo server's service tests share: the demo server playing
// one season of the service, a profile whose INI file points every host at it
// with every pause at 0 (so a listing that waits or asks dead routes first
// shows), and kestrel-cli's host options, signed in through a cookies.txt or
// not.
#pragma once

#include "CliProcess.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace e2e {

class CDemoServiceFixture : public ::testing::Test {
protected:
    // service: the demo server's --service; serverOptions: its other options.
    void StartService(const QString& service, const QStringList& serverOptions) {
        server = std::make_unique<CDemoServer>(QStringList{QStringLiteral("--service"), service,
                                                           QStringLiteral("--picture-kb"),
                                                           QStringLiteral("4")} +
                                                   serverOptions,
                                               true);
        ASSERT_FALSE(server->BaseUrl().isEmpty()) << "the demo server did not start";
        ASSERT_TRUE(testsupport::WriteAll(
            profileDir.path() + QStringLiteral("/下载器扩展设置.ini"),
            QStringLiteral("[Instagram]\n网站主机=%1\n图片主机=%1\n接口地址=%2\n"
                           "翻页间隔最小=0\n翻页间隔最大=0\n限流等待=0\n")
                .arg(server->Host(), server->BaseUrl())
                .toUtf8()));
    }

    QStringList HostOptions(bool signedIn) const {
        QStringList options{QStringLiteral("--profile"),    profileDir.path(),
                            QStringLiteral("--web-host"),   server->Host(),
                            QStringLiteral("--photo-host"), server->Host(),
                            QStringLiteral("--listing"),    QStringLiteral("api"),
                            QStringLiteral("--api-base"),   server->BaseUrl()};
        if (signedIn) {
            const QString cookies = profileDir.path() + QStringLiteral("/cookies.txt");
            const QByteArray line = "127.0.0.1\tFALSE\t/\tFALSE\t4102444800\t";
            EXPECT_TRUE(testsupport::WriteAll(
                cookies, "# Netscape HTTP Cookie File\n" + line + "sessionid\tdemo%3Asession\n" +
                             line + "csrftoken\tsignedInCsrf\n" + line + "ds_user_id\t99\n"));
            options << QStringLiteral("--cookies") << cookies;
        }
        return options;
    }

    // Downloads address into save(), quietly.
    ST_CLIRESULT DownloadAddress(bool signedIn, const QString& address, int runMs) const {
        return RunCli(HostOptions(signedIn) + QStringList{QStringLiteral("--save"), save(),
                                                          QStringLiteral("--quiet"), address},
                      runMs);
    }

    QString save() const { return rootDir.path() + QStringLiteral("/save"); }

    std::unique_ptr<CDemoServer> server;
    QTemporaryDir profileDir;
    QTemporaryDir rootDir;
};

} // namespace e2e
