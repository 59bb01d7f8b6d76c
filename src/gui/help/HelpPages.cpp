#include "help/HelpPages.h"

#include "remote/UpdateCheck.h"

#include <QDir>
#include <QSysInfo>

namespace {

const QString kFeedbackPage = QStringLiteral("feedback");
const QString kPageFolder = QStringLiteral("qrc:/help/");
const QString kNoServiceCheck =
    QStringLiteral("本次运行中没有检测过（菜单“<辅助功能>”→“检测 Instagram 连接”）");
const QStringList kPages = {QStringLiteral("help"), QStringLiteral("naming"),
                            QStringLiteral("files"), QStringLiteral("errors"),
                            QStringLiteral("consult")};

QString PageOf(const QString& address) {
    const QUrl url(address.trimmed());
    if (url.scheme() != QString::fromUtf16(HELP_SCHEME))
        return {};
    return url.path();
}

} // namespace

bool IsHelpAddress(const QString& address) {
    const QString page = PageOf(address);
    return page == kFeedbackPage || kPages.contains(page);
}

QString HelpAddress(const QString& page) {
    return QString::fromUtf16(HELP_SCHEME) + QLatin1Char(':') + page;
}

QUrl HelpPageSource(const QString& address) {
    const QString page = PageOf(address);
    if (!kPages.contains(page))
        return {};
    QUrl source(kPageFolder + page + QStringLiteral(".html"));
    source.setFragment(QUrl(address.trimmed()).fragment());
    return source;
}

QStringList ShippedHelpPages() {
    QStringList pages;
    for (const QString& page : kPages)
        pages << kPageFolder + page + QStringLiteral(".html");
    return pages;
}

ST_HELPFACTS CurrentHelpFacts(const QString& settingsFolder) {
    ST_HELPFACTS facts;
    facts.version = GetVersionLabel();
    facts.platform =
        QStringLiteral("%1，内核 %2 %3，%4，Qt %5")
            .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion(),
                 QSysInfo::currentCpuArchitecture(), QString::fromLatin1(qVersion()));
    facts.settingsFolder = QDir::toNativeSeparators(settingsFolder);
    return facts;
}

QString FeedbackReportText(const ST_HELPFACTS& facts) {
    // The check's table follows its heading on lines of its own.
    const QString check = facts.serviceCheck.isEmpty()
                              ? QString(kNoServiceCheck + QLatin1Char('\n'))
                              : QString(QLatin1Char('\n') + facts.serviceCheck);
    return QStringLiteral("Kestrel 问题报告\n"
                          "%1\n"
                          "系统：%2\n"
                          "设置文件夹：%3\n"
                          "Instagram 连接检测：%4"
                          "我做了什么：\n"
                          "我看到的提示（原文）：\n"
                          "我期望的结果：\n")
        .arg(facts.version, facts.platform, facts.settingsFolder, check);
}

QString FeedbackPageHtml(const ST_HELPFACTS& facts) {
    return QStringLiteral("<html><head><title>问题反馈</title></head><body>"
                          "<p><a href=\"%1\">← 使用说明</a></p>"
                          "<h2>问题反馈</h2>"
                          "<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\">"
                          "<tr><td>版本</td><td>%2</td></tr>"
                          "<tr><td>系统</td><td>%3</td></tr>"
                          "<tr><td>设置文件夹</td><td>%4</td></tr>"
                          "</table>"
                          "<p>反馈问题时，请点下方的“复制报告”按钮（或选中下面的文字复制），"
                          "补上您做了什么、看到了什么提示，再交给向您提供本程序的人。"
                          "报告中不含您的密码、登录信息或下载的内容。</p>"
                          "<pre>%5</pre>"
                          "<p>常见提示的含义见<a href=\"%6\">提示信息的含义与处理办法</a>。</p>"
                          "</body></html>")
        .arg(HelpAddress(QStringLiteral("help")), facts.version.toHtmlEscaped(),
             facts.platform.toHtmlEscaped(), facts.settingsFolder.toHtmlEscaped(),
             FeedbackReportText(facts).toHtmlEscaped(), HelpAddress(QStringLiteral("errors")));
}
