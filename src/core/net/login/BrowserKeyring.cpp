#include "net/login/BrowserKeyring.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

namespace {
constexpr int KEYRING_TIMEOUT_MS = 20000; // the keyring may ask the user to unlock it

// The password the tool prints; none when it is missing, fails or prints nothing.
std::optional<QByteArray> AskTool(const QString& tool, const QStringList& arguments,
                                  QString& problem) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        problem =
            QCoreApplication::translate("BrowserKeyring", "找不到桌面密钥环的工具 %1").arg(tool);
        return std::nullopt;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForFinished(KEYRING_TIMEOUT_MS) ||
        process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished(1000);
        problem =
            QCoreApplication::translate("BrowserKeyring", "桌面密钥环（%1）拒绝提供浏览器的密码")
                .arg(tool);
        return std::nullopt;
    }
    QByteArray password = process.readAllStandardOutput();
    while (password.endsWith('\n') || password.endsWith('\r'))
        password.chop(1);
    if (password.isEmpty()) {
        problem =
            QCoreApplication::translate("BrowserKeyring", "桌面密钥环（%1）中没有浏览器的密码")
                .arg(tool);
        return std::nullopt;
    }
    return password;
}

std::optional<QByteArray> AskGnomeKeyring(EBrowser browser, QString& problem) {
    return AskTool(
        QStringLiteral("secret-tool"),
        {QStringLiteral("lookup"), QStringLiteral("application"),
         browser == EBrowser::Chrome ? QStringLiteral("chrome") : QStringLiteral("chromium")},
        problem);
}

std::optional<QByteArray> AskKWallet(EBrowser browser, QString& problem) {
    const QString name =
        browser == EBrowser::Chrome ? QStringLiteral("Chrome") : QStringLiteral("Chromium");
    return AskTool(QStringLiteral("kwallet-query"),
                   {QStringLiteral("--read-password"), name + QStringLiteral(" Safe Storage"),
                    QStringLiteral("--folder"), name + QStringLiteral(" Keys"),
                    QStringLiteral("kdewallet")},
                   problem);
}
} // namespace

std::optional<QByteArray> ReadKeyringPassword(EBrowser browser, const QString& keyring,
                                              QString& problem) {
    if (keyring == u"basictext") {
        problem = QCoreApplication::translate("BrowserKeyring",
                                              "basictext 不保存密码，浏览器的 v11 Cookie 无法解密");
        return std::nullopt;
    }
    if (keyring.startsWith(QLatin1StringView("kwallet")))
        return AskKWallet(browser, problem);
    if (!keyring.isEmpty())
        return AskGnomeKeyring(browser, problem);
    // The desktop's own: whichever of the two answers.
    std::optional<QByteArray> password = AskGnomeKeyring(browser, problem);
    if (!password) {
        QString kwalletProblem;
        password = AskKWallet(browser, kwalletProblem);
    }
    return password;
}
