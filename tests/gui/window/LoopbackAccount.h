// An Instagram account on the loopback server: its page with a few pictures,
// the page after the last media and the pictures, which can be held back
// until the case lets them go. The extended INI file of the start-up folder
// points both hosts at the server.
#pragma once

#include "HttpTestServer.h"
#include "MediaPageBuilder.h"
#include "TestSupport.h"

#include <QDir>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace windowtest {

inline const QString ACCOUNT_ADDRESS = QStringLiteral("http://www.instagram.com/acct");

// Holds requests until it opens (or, at the latest, after a few seconds).
class CGate {
public:
    void Open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }
    void Pass() {
        std::unique_lock lock(mutex_);
        opened_.wait_for(lock, std::chrono::seconds(15), [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

class CLoopbackAccount {
public:
    // The pictures whose ids are in missing answer 404 (every size of them).
    explicit CLoopbackAccount(int pictures, const QStringList& missing = {}) {
        QList<mediapage::ST_ITEM> items;
        for (int i = 1; i <= pictures; ++i)
            items << mediapage::Picture(QString::number(100 + i), QStringLiteral("pic %1").arg(i));
        server.Serve("/acct", testsupport::HttpReply::Text(mediapage::Page(items)));
        server.Serve("/acct/media", testsupport::HttpReply::Text(mediapage::EndPage()));
        server.ServePrefix("/hphotos-", [this, missing](const testsupport::HttpRequest& request) {
            pictureGate.Pass();
            for (const QString& id : missing) {
                if (request.path.endsWith((id + QStringLiteral(".jpg")).toLatin1()))
                    return testsupport::HttpReply::Text("not here", 404);
            }
            QByteArray bytes("\xFF\xD8\xFF\xE0");
            while (bytes.size() < 4000)
                bytes += request.path + ' ';
            return testsupport::HttpReply::Text(bytes, 200, "image/jpeg");
        });
    }
    ~CLoopbackAccount() {
        pictureGate.Open();
        server.Stop();
    }

    // Both hosts on the server; the legacy pages, read without pauses.
    bool WriteSettings(const QString& startupFolder) const {
        const QString ini =
            QStringLiteral("[Instagram]\n网站主机=127.0.0.1:%1\n图片主机=127.0.0.1:%1\n"
                           "列表方式=0\n翻页间隔最小=0\n翻页间隔最大=0\n")
                .arg(server.Port());
        return testsupport::WriteAll(startupFolder + QStringLiteral("/下载器扩展设置.ini"),
                                     ini.toUtf8());
    }

    qsizetype PictureRequests() const {
        qsizetype count = 0;
        for (const testsupport::HttpRequest& request : server.Requests())
            count += request.path.startsWith("/hphotos-") ? 1 : 0;
        return count;
    }

    testsupport::HttpTestServer server;
    CGate pictureGate;
};

} // namespace windowtest
