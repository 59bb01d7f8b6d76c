#include "ConfigFixture.h"

#include "TestSupport.h"

#include "remote/ConfigServerList.h"
#include "remote/RemoteConfig.h"
#include "settings/ExtendedSettings.h"

#include <QDir>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

QString FolderPath(const QTemporaryDir& dir) {
    return dir.path() + QDir::separator();
}

bool WriteIni(const QTemporaryDir& dir, const QString& text) {
    return testsupport::WriteAll(ExtendedSettingsFilePath(FolderPath(dir)), text.toUtf8());
}

} // namespace

TEST(ServerList, PlainAndEncipheredAddressesInOrderEmptyPiecesDropped) {
    ExtendedSettings settings;
    settings.configServers = u" http://a.example/config.htm ||"_s +
                             EncipherSetting(u"http://user:secret@b.example/c.htm?x=1"_s) +
                             u"| enc: |"_s;
    EXPECT_EQ(BuildConfigServerList(settings),
              QStringList(
                  {u"http://a.example/config.htm"_s, u"http://user:secret@b.example/c.htm?x=1"_s}));
}

TEST(ServerList, HostNameGivesOneMoreEntryFromItsIPv4Address) {
    ExtendedSettings settings;
    settings.configServers = u"http://a.example/config.htm"_s;
    settings.configServerHost = EncipherSetting(u"localhost"_s);
    EXPECT_EQ(BuildConfigServerList(settings),
              QStringList({u"http://a.example/config.htm"_s, u"http://127.0.0.1/config.htm"_s}));

    settings.configServers.clear();
    settings.configServerHost = u"127.0.0.1"_s;
    settings.configServerPath = u":8080/kestrel/config.htm"_s;
    EXPECT_EQ(BuildConfigServerList(settings),
              QStringList{u"http://127.0.0.1:8080/kestrel/config.htm"_s});
    settings.configServerPath = u"cfg.htm"_s;
    EXPECT_EQ(BuildConfigServerList(settings), QStringList{u"http://127.0.0.1/cfg.htm"_s});
}

TEST(ServerList, LookUpGivesTheDottedIPv4Address) {
    EXPECT_EQ(LookUpIPv4Address(u"localhost"_s), u"127.0.0.1"_s);
    EXPECT_EQ(LookUpIPv4Address(u"10.1.2.3"_s), u"10.1.2.3"_s);
    EXPECT_EQ(LookUpIPv4Address(QString()), QString());
}

TEST(ExtendedSettings, ServiceKeysAreReadFromTheConfigSection) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ExtendedSettings settings = ReadExtendedSettings(FolderPath(dir));
    EXPECT_TRUE(settings.configServers.isEmpty()); // offline by default
    EXPECT_TRUE(settings.configServerHost.isEmpty());
    EXPECT_EQ(settings.configServerPath, u"/config.htm"_s);

    ASSERT_TRUE(WriteIni(dir, u"[配置]\n服务器=http://a/c.htm|http://b/c.htm\n"
                              "服务器主机名=cfg.example\n服务器路径=\n"_s));
    settings = ReadExtendedSettings(FolderPath(dir));
    EXPECT_EQ(settings.configServers, u"http://a/c.htm|http://b/c.htm"_s);
    EXPECT_EQ(settings.configServerHost, u"cfg.example"_s);
    EXPECT_EQ(settings.configServerPath, u"/config.htm"_s);
}

TEST(LoadRemoteConfig, WithoutServiceGivesNoItemsAndTheBuiltInNames) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(WriteIni(dir, u"[配置]\n服务器=\n"_s));
    const ST_REMOTECONFIG config = LoadRemoteConfig(FolderPath(dir));
    EXPECT_TRUE(config.items.isEmpty());
    EXPECT_EQ(config.sourceNames, DefaultSourceNames());
    EXPECT_EQ(config.serverNumber, 0);
    EXPECT_EQ(config.entryNumber, 0);
}

TEST_F(ConfigServiceTest, LoadRemoteConfigKeepsTheNamesTheServiceSends) {
    ServeFirst("/config.htm", {u"/a.htm"_s});
    const QStringList names{u"甲"_s, u"乙"_s};
    Serve("/a.php", MakeSecondAnswer(SevenItems(), names), false);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(WriteIni(dir, u"[配置]\n服务器="_s + server.Url("/config.htm")));
    EXPECT_EQ(LoadRemoteConfig(FolderPath(dir)).sourceNames, names);
}

TEST_F(ConfigServiceTest, LoadRemoteConfigAsksTheConfiguredServers) {
    ServeFirst("/config.htm", {u"/answer_@NAME@.htm"_s});
    ServeSecond("/answer_kestrel_17.php", SevenItems());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The second server is the host-name entry: 127.0.0.1 and this server's port.
    ASSERT_TRUE(WriteIni(
        dir, u"[配置]\n服务器="_s + EncipherSetting(ClosedServerUrl("/c.htm")) +
                 u"\n服务器主机名=localhost\n服务器路径=:%1/config.htm\n"_s.arg(server.Port())));

    const ST_REMOTECONFIG config = LoadRemoteConfig(FolderPath(dir));
    EXPECT_EQ(config.items, SevenItems());
    EXPECT_EQ(config.sourceNames, DefaultSourceNames());
    EXPECT_EQ(config.serverNumber, 2);
    EXPECT_EQ(config.entryNumber, 1);
}
