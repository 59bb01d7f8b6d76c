#include "dialogs/ServiceCheckReport.h"

#include "app/ServiceCheck.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace {

QString VerdictOf(const QList<ST_ROUTEPROBE>& rows) {
    // An empty list says nothing about the account, so it must not reach the verdicts below.
    if (rows.isEmpty())
        return QCoreApplication::translate("ServiceCheckReport",
                                           "结论：检测没有完成，没有询问任何途径。");
    const bool lookup = CServiceCheck::LookupWorked(rows);
    const bool feed = CServiceCheck::FeedWorked(rows);
    if (lookup && feed)
        return QCoreApplication::translate("ServiceCheckReport",
                                           "结论：正常，能找到这个账号，也能获取它的帖子。");
    if (lookup)
        return QCoreApplication::translate(
            "ServiceCheckReport", "结论：异常，能找到这个账号，但没有一种方式获取到它的帖子。");
    if (feed)
        return QCoreApplication::translate(
            "ServiceCheckReport", "结论：异常，获取到了帖子，但没有一种方式找到这个账号的编号。");
    return QCoreApplication::translate("ServiceCheckReport",
                                       "结论：异常，既找不到这个账号，也获取不到它的帖子。");
}

} // namespace

QString ServiceCheckHeading(const QString& account, bool loggedIn, const QString& host) {
    // Whether a session was held decides which routes are asked at all.
    const QString session = loggedIn ? QCoreApplication::translate("ServiceCheckReport", "已登录")
                                     : QCoreApplication::translate("ServiceCheckReport", "未登录");
    return QCoreApplication::translate("ServiceCheckReport", "检测账号：%1（%2）")
               .arg(account, session) +
           u'\n' + QCoreApplication::translate("ServiceCheckReport", "询问的主机：%1").arg(host);
}

ST_SERVICECHECKREPORT MakeServiceCheckReport(const QString& account, bool loggedIn,
                                             const QString& host,
                                             const QList<ST_ROUTEPROBE>& rows) {
    ST_SERVICECHECKREPORT report;
    report.table = CServiceCheck::FormatTable(rows);
    report.verdict = VerdictOf(rows);
    report.text = ServiceCheckHeading(account, loggedIn, host) + u'\n' + report.table +
                  report.verdict + u'\n';
    return report;
}
