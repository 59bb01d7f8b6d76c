/*
 * Translates help addresses into page files in the program's resources and builds the feedback
 * page and report from facts about the machine. PageOf takes an address apart for both
 * IsHelpAddress and HelpPageSource. The feedback page is a valid address without a file, so an
 * empty HelpPageSource means that page only after IsHelpAddress has said yes. FeedbackPageHtml
 * embeds the text of FeedbackReportText, so the page and the copied report agree when given the
 * same facts.
 */
#include "help/HelpPages.h"

#include "app/InterfaceTranslation.h"
#include "remote/UpdateCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QSysInfo>

namespace {

const QString kFeedbackPage = QStringLiteral("feedback");
// Each name stands for a .html file of that name in both language folders. Addresses are resolved
// without checking that the file exists, so a new name needs both files.
const QStringList kPages = {QStringLiteral("help"), QStringLiteral("naming"),
                            QStringLiteral("files"), QStringLiteral("errors"),
                            QStringLiteral("consult")};

// The English pages sit in a folder of their own under the same names, so the
// links between them stay relative and reach the page of the same language.
QString PageFolder(EInterfaceLanguage language) {
    return language == EInterfaceLanguage::English ? QStringLiteral("qrc:/help/en/")
                                                   : QStringLiteral("qrc:/help/");
}

QString NoServiceCheck() {
    return QCoreApplication::translate(
        "HelpPages", "本次运行中没有检测过（菜单“<辅助功能>”→“检测 Instagram 连接”）");
}

// "kestrel-help:naming#x" gives "naming": the fragment is not part of the path. Another scheme
// gives an empty string, which matches no page.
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
    QUrl source(PageFolder(InterfaceLanguageInUse()) + page + QStringLiteral(".html"));
    // PageOf dropped the fragment, so it is put back here: in English, "kestrel-help:errors#x"
    // becomes qrc:/help/en/errors.html#x.
    source.setFragment(QUrl(address.trimmed()).fragment());
    return source;
}

QStringList ShippedHelpPages(EInterfaceLanguage language) {
    QStringList pages;
    for (const QString& page : kPages)
        pages << PageFolder(language) + page + QStringLiteral(".html");
    return pages;
}

QStringList ShippedHelpPages() {
    return ShippedHelpPages(InterfaceLanguageInUse());
}

// serviceCheck stays empty, which the report reads as no check having run; a caller that has a
// check result fills it in.
ST_HELPFACTS CurrentHelpFacts(const QString& settingsFolder) {
    ST_HELPFACTS facts;
    facts.version = GetVersionLabel();
    facts.platform =
        QCoreApplication::translate("HelpPages", "%1，内核 %2 %3，%4，Qt %5")
            .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion(),
                 QSysInfo::currentCpuArchitecture(), QString::fromLatin1(qVersion()));
    facts.settingsFolder = QDir::toNativeSeparators(settingsFolder);
    return facts;
}

// No line break follows %4 in the template, so the check text has to bring its own. The sentence
// for no check gets one added here; a filled serviceCheck must end with one, or the next heading
// runs on in the same line.
QString FeedbackReportText(const ST_HELPFACTS& facts) {
    // The check's table follows its heading on lines of its own.
    const QString check = facts.serviceCheck.isEmpty()
                              ? QString(NoServiceCheck() + QLatin1Char('\n'))
                              : QString(QLatin1Char('\n') + facts.serviceCheck);
    // All values go into one arg call, so a "%1" inside a folder name stays as it is instead of
    // being replaced by a later value.
    return QCoreApplication::translate("HelpPages", "Kestrel 问题报告\n"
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
    // The value is escaped because it is plain text. The name reaches translate() as a variable,
    // so the callers mark their literals with QT_TRANSLATE_NOOP for the translation tools to find.
    const auto row = [](const char* name, const QString& value) {
        return QStringLiteral("<tr><td>%1</td><td>%2</td></tr>")
            .arg(QCoreApplication::translate("HelpPages", name), value.toHtmlEscaped());
    };
    const QString errorsLink =
        QCoreApplication::translate("HelpPages",
                                    "常见提示的含义见<a href=\"%1\">提示信息的含义与处理办法</a>。")
            .arg(HelpAddress(QStringLiteral("errors")));
    // %1 serves as title and heading; the help window reads the title back for its caption. The
    // report is escaped before it goes into the pre block: the sentence for no check contains
    // "<辅助功能>", which would otherwise vanish as an unknown tag. The errors link goes in unescaped
    // because it is markup itself.
    return QStringLiteral("<html><head><title>%1</title></head><body>"
                          "<p><a href=\"%2\">%3</a></p>"
                          "<h2>%1</h2>"
                          "<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\">%4%5%6</table>"
                          "<p>%7</p>"
                          "<pre>%8</pre>"
                          "<p>%9</p>"
                          "</body></html>")
        .arg(QCoreApplication::translate("HelpPages", "问题反馈"),
             HelpAddress(QStringLiteral("help")),
             QCoreApplication::translate("HelpPages", "← 使用说明"),
             row(QT_TRANSLATE_NOOP("HelpPages", "版本"), facts.version),
             row(QT_TRANSLATE_NOOP("HelpPages", "系统"), facts.platform),
             row(QT_TRANSLATE_NOOP("HelpPages", "设置文件夹"), facts.settingsFolder),
             QCoreApplication::translate(
                 "HelpPages", "反馈问题时，请点上方的“复制报告”按钮（或选中下面的文字复制），"
                              "补上您做了什么、看到了什么提示，再交给向您提供本程序的人。"
                              "报告中不含您的密码、登录信息或下载的内容。"),
             FeedbackReportText(facts).toHtmlEscaped(), errorsLink);
}
