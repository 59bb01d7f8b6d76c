#include "dialogs/ServiceCheckReport.h"

#include "app/ServiceCheck.h"

using namespace Qt::StringLiterals;

namespace {

QString VerdictOf(const QList<ST_ROUTEPROBE>& rows) {
    if (rows.isEmpty())
        return u"结论：检测没有完成，没有询问任何途径。"_s;
    const bool lookup = CServiceCheck::LookupWorked(rows);
    const bool feed = CServiceCheck::FeedWorked(rows);
    if (lookup && feed)
        return u"结论：正常，能找到这个账号，也能获取它的帖子。"_s;
    if (lookup)
        return u"结论：异常，能找到这个账号，但没有一种方式获取到它的帖子。"_s;
    if (feed)
        return u"结论：异常，获取到了帖子，但没有一种方式找到这个账号的编号。"_s;
    return u"结论：异常，既找不到这个账号，也获取不到它的帖子。"_s;
}

} // namespace

ST_SERVICECHECKREPORT MakeServiceCheckReport(const QString& account, bool loggedIn,
                                             const QList<ST_ROUTEPROBE>& rows) {
    ST_SERVICECHECKREPORT report;
    report.table = CServiceCheck::FormatTable(rows);
    report.verdict = VerdictOf(rows);
    // Whether a session was held decides which routes are asked at all.
    report.text = u"检测账号：%1（%2）\n"_s.arg(account, loggedIn ? u"已登录"_s : u"未登录"_s) +
                  report.table + report.verdict + u'\n';
    return report;
}
