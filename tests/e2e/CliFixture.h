// One kestrel-cli case: a loopback server playing the web and photo hosts, an
// empty profile folder and a save folder inside a folder of its own, so that
// anything written outside the save folder shows.
#pragma once

#include "CliProcess.h"
#include "HttpTestServer.h"
#include "MediaPageBuilder.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

namespace e2e {

inline const QString ACCOUNT_ADDRESS = QStringLiteral("http://www.instagram.com/acct");

// A small JPEG-looking body that differs for every picture.
inline QByteArray PictureBytes(const QString& id, qsizetype size = 6000) {
    QByteArray bytes("\xFF\xD8\xFF\xE0");
    while (bytes.size() < size)
        bytes += id.toLatin1() + ' ';
    bytes.truncate(size);
    return bytes;
}

class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(profileDir.isValid() && rootDir.isValid());
        profile = profileDir.path();
        save = rootDir.path() + QStringLiteral("/save");
        host = QStringLiteral("127.0.0.1:%1").arg(server.Port());
    }

    // Profile, save folder and both hosts, then the case's options and addresses.
    QStringList Args(const QStringList& options,
                     const QStringList& addresses = {ACCOUNT_ADDRESS}) const {
        return QStringList{
                   QStringLiteral("--profile"),  profile, QStringLiteral("--save"),       save,
                   QStringLiteral("--web-host"), host,    QStringLiteral("--photo-host"), host,
                   QStringLiteral("--quiet")} +
               options + addresses;
    }
    ST_CLIRESULT Run(const QStringList& options = {},
                     const QStringList& addresses = {ACCOUNT_ADDRESS}) const {
        return RunCli(Args(options, addresses));
    }

    // The account's pages: the items, then the page without captions.
    void ServePages(const QList<mediapage::ST_ITEM>& items,
                    const QByteArray& account = QByteArrayLiteral("acct")) {
        server.Serve('/' + account, testsupport::HttpReply::Text(mediapage::Page(items)));
        server.Serve('/' + account + "/media", testsupport::HttpReply::Text(mediapage::EndPage()));
    }
    // Pages and every picture at its rewritten address.
    void ServeAccount(const QList<mediapage::ST_ITEM>& items) {
        ServePages(items);
        for (const mediapage::ST_ITEM& item : items)
            ServePicture(item.id, PictureReply(item.id));
    }
    static testsupport::HttpReply PictureReply(const QString& id, qsizetype size = 6000) {
        return testsupport::HttpReply::Text(PictureBytes(id, size), 200, "image/jpeg");
    }
    void ServePicture(const QString& id, const testsupport::HttpReply& reply) {
        server.Serve(PicturePath(id), reply);
    }
    static QByteArray PicturePath(const QString& id) {
        return "/hphotos-ak-xaf1/t51.2885-15/" + id.toLatin1() + ".jpg";
    }
    QString PictureAddress(const QString& id) const {
        return mediapage::RewrittenAddress(host, id + QStringLiteral(".jpg"));
    }
    qsizetype PictureRequests() const {
        qsizetype count = 0;
        for (const testsupport::HttpRequest& request : server.Requests())
            count += request.path.startsWith("/hphotos-") ? 1 : 0;
        return count;
    }

    QString AlbumFolder() const { return save + QStringLiteral("/acct/"); }
    static QStringList Files(const QString& folder) {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // Temporary download and save files left anywhere under the case's folders.
    QStringList PartFiles() const {
        QStringList found;
        QDirIterator it(rootDir.path(),
                        {QStringLiteral("*.kestrel-part*"), QStringLiteral("*.kestrel-save*")},
                        QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            found.append(it.next());
        return found;
    }
    // Everything under the case's folder, relative to it.
    QStringList AllEntries() const {
        QStringList found;
        QDirIterator it(rootDir.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found.append(QDir(rootDir.path()).relativeFilePath(it.next()));
        found.sort();
        return found;
    }

    QTemporaryDir profileDir;
    QTemporaryDir rootDir;
    QString profile;
    QString save;
    QString host;
    testsupport::HttpTestServer server;
};

} // namespace e2e
