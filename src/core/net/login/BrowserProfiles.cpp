#include "net/login/BrowserProfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
const QStringList KEYRINGS = {QStringLiteral("basictext"),     QStringLiteral("gnomekeyring"),
                              QStringLiteral("gnome-keyring"), QStringLiteral("kwallet"),
                              QStringLiteral("kwallet5"),      QStringLiteral("kwallet6")};

// Where Firefox keeps profiles.ini: the usual place, then the snap and
// flatpak ones.
QStringList FirefoxRoots(const ST_BROWSERHOMES& homes) {
    const QDir home(homes.home);
    return {home.filePath(QStringLiteral(".mozilla/firefox")),
            home.filePath(QStringLiteral("snap/firefox/common/.mozilla/firefox")),
            home.filePath(QStringLiteral(".var/app/org.mozilla.firefox/.mozilla/firefox"))};
}

QString ChromiumRoot(EBrowser browser, const ST_BROWSERHOMES& homes) {
    return QDir(homes.configHome)
        .filePath(browser == EBrowser::Chrome ? QStringLiteral("google-chrome")
                                              : QStringLiteral("chromium"));
}

// The cookie database within a profile folder; empty when there is none.
QString CookieDatabaseIn(EBrowser browser, const QString& folder) {
    const QDir dir(folder);
    const QStringList candidates =
        browser == EBrowser::Firefox
            ? QStringList{QStringLiteral("cookies.sqlite")}
            : QStringList{QStringLiteral("Network/Cookies"), QStringLiteral("Cookies")};
    for (const QString& name : candidates) {
        if (QFileInfo(dir.filePath(name)).isFile())
            return dir.filePath(name);
    }
    return {};
}

ST_BROWSERPROFILE Profile(EBrowser browser, const QString& name, const QString& folder) {
    return {browser, name, QDir::cleanPath(folder), CookieDatabaseIn(browser, folder)};
}

// The profiles profiles.ini lists, the default one first.
QList<ST_BROWSERPROFILE> FirefoxProfilesOf(const QString& root) {
    const QString iniPath = QDir(root).filePath(QStringLiteral("profiles.ini"));
    if (!QFileInfo(iniPath).isFile())
        return {};
    QSettings ini(iniPath, QSettings::IniFormat);
    QString installDefault; // the profile the newest installation starts with
    QList<ST_BROWSERPROFILE> profiles;
    for (const QString& group : ini.childGroups()) {
        ini.beginGroup(group);
        if (group.startsWith(QLatin1StringView("Install")))
            installDefault = ini.value(QStringLiteral("Default")).toString();
        else if (group.startsWith(QLatin1StringView("Profile"))) {
            const QString path = ini.value(QStringLiteral("Path")).toString();
            const bool relative = ini.value(QStringLiteral("IsRelative"), 1).toInt() != 0;
            ST_BROWSERPROFILE profile =
                Profile(EBrowser::Firefox, ini.value(QStringLiteral("Name")).toString(),
                        relative ? QDir(root).filePath(path) : path);
            if (ini.value(QStringLiteral("Default")).toInt() == 1)
                profiles.prepend(profile);
            else
                profiles.append(profile);
        }
        ini.endGroup();
    }
    if (!installDefault.isEmpty()) {
        const QString wanted = QDir::cleanPath(QDir(root).filePath(installDefault));
        for (qsizetype i = 0; i < profiles.size(); ++i) {
            if (profiles[i].folder == wanted || profiles[i].folder == installDefault)
                profiles.move(i, 0);
        }
    }
    return profiles;
}

QList<ST_BROWSERPROFILE> ProfilesOf(EBrowser browser, const ST_BROWSERHOMES& homes) {
    QList<ST_BROWSERPROFILE> profiles;
    if (browser == EBrowser::Firefox) {
        for (const QString& root : FirefoxRoots(homes))
            profiles += FirefoxProfilesOf(root);
        return profiles;
    }
    const QDir root(ChromiumRoot(browser, homes));
    QStringList names = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    if (names.removeAll(QStringLiteral("Default")) > 0)
        names.prepend(QStringLiteral("Default"));
    for (const QString& name : names) {
        if (name == u"Default" || name.startsWith(QLatin1StringView("Profile ")))
            profiles.append(Profile(browser, name, root.filePath(name)));
    }
    return profiles;
}

QString RootsText(EBrowser browser, const ST_BROWSERHOMES& homes) {
    return browser == EBrowser::Firefox
               ? QDir::toNativeSeparators(FirefoxRoots(homes).constFirst() +
                                          QStringLiteral("/profiles.ini"))
               : QDir::toNativeSeparators(ChromiumRoot(browser, homes));
}
} // namespace

QString BrowserName(EBrowser browser) {
    switch (browser) {
    case EBrowser::Firefox:
        return QStringLiteral("firefox");
    case EBrowser::Chromium:
        return QStringLiteral("chromium");
    case EBrowser::Chrome:
        return QStringLiteral("chrome");
    }
    return {};
}

std::optional<ST_BROWSERCHOICE> ParseBrowserChoice(const QString& text, QString& error) {
    ST_BROWSERCHOICE choice;
    QString head = text;
    if (const qsizetype colon = text.indexOf(u':'); colon >= 0) {
        choice.profile = text.mid(colon + 1);
        head = text.left(colon);
    }
    if (const qsizetype plus = head.indexOf(u'+'); plus >= 0) {
        choice.keyring = head.mid(plus + 1).toLower();
        head = head.left(plus);
    }
    head = head.toLower();
    bool known = false;
    for (const EBrowser browser : {EBrowser::Firefox, EBrowser::Chromium, EBrowser::Chrome}) {
        if (head == BrowserName(browser)) {
            choice.browser = browser;
            known = true;
        }
    }
    if (!known) {
        error =
            QStringLiteral("unsupported browser \"%1\" (firefox, chromium or chrome)").arg(head);
        return std::nullopt;
    }
    if (!choice.keyring.isEmpty() && !KEYRINGS.contains(choice.keyring)) {
        error = QStringLiteral("unsupported keyring \"%1\" (%2)")
                    .arg(choice.keyring, KEYRINGS.join(QStringLiteral(", ")));
        return std::nullopt;
    }
    if (choice.browser == EBrowser::Firefox && !choice.keyring.isEmpty()) {
        error = QStringLiteral("firefox keeps no keyring (drop \"+%1\")").arg(choice.keyring);
        return std::nullopt;
    }
    return choice;
}

ST_BROWSERHOMES ProcessBrowserHomes() {
    ST_BROWSERHOMES homes;
    homes.home = QDir::homePath();
    homes.configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (homes.configHome.isEmpty() || QDir::isRelativePath(homes.configHome))
        homes.configHome = QDir(homes.home).filePath(QStringLiteral(".config"));
    return homes;
}

QList<ST_BROWSERPROFILE> FindBrowserProfiles(const ST_BROWSERHOMES& homes) {
    QList<ST_BROWSERPROFILE> found;
    for (const EBrowser browser : {EBrowser::Firefox, EBrowser::Chromium, EBrowser::Chrome}) {
        for (const ST_BROWSERPROFILE& profile : ProfilesOf(browser, homes)) {
            if (!profile.cookieDatabase.isEmpty())
                found.append(profile);
        }
    }
    return found;
}

std::optional<ST_BROWSERPROFILE> LocateBrowserProfile(const ST_BROWSERCHOICE& choice,
                                                      const ST_BROWSERHOMES& homes,
                                                      QString& problem) {
    const QString browser = BrowserName(choice.browser);
    std::optional<ST_BROWSERPROFILE> profile;
    // A folder given by its path is taken as it is.
    if (!choice.profile.isEmpty() && QFileInfo(choice.profile).isDir() &&
        (choice.profile.contains(u'/') || QDir::isAbsolutePath(choice.profile))) {
        profile = Profile(choice.browser, QFileInfo(choice.profile).fileName(), choice.profile);
    } else {
        const QList<ST_BROWSERPROFILE> profiles = ProfilesOf(choice.browser, homes);
        for (const ST_BROWSERPROFILE& candidate : profiles) {
            if (choice.profile.isEmpty() || candidate.name == choice.profile ||
                QFileInfo(candidate.folder).fileName() == choice.profile) {
                profile = candidate;
                break;
            }
        }
        if (!profile) {
            problem = choice.profile.isEmpty()
                          ? QCoreApplication::translate(
                                "BrowserProfiles", "找不到浏览器 %1 的用户配置（查找位置：%2）")
                                .arg(browser, RootsText(choice.browser, homes))
                          : QCoreApplication::translate(
                                "BrowserProfiles", "找不到浏览器 %1 的用户配置“%2”（查找位置：%3）")
                                .arg(browser, choice.profile, RootsText(choice.browser, homes));
            return std::nullopt;
        }
    }
    if (profile->cookieDatabase.isEmpty()) {
        problem = QCoreApplication::translate("BrowserProfiles",
                                              "浏览器 %1 的用户配置 %2 中没有 Cookie 数据库")
                      .arg(browser, QDir::toNativeSeparators(profile->folder));
        return std::nullopt;
    }
    return profile;
}
