/*
 * Finds the page at which a login starts by searching one table that both public functions share,
 * so a command counts as a login command exactly when it has a row. A new login needs a row here
 * as well as its menu item.
 */
#include "LoginAddresses.h"

#include "MenuCommands.h"

#include "sources/SourceTable.h"

namespace {

struct ST_LOGINPAGE {
    int command;
    const char16_t* address;
};

constexpr ST_LOGINPAGE kLoginPages[] = {
    {ID_LOGIN_INSTAGRAM, u"https://www.instagram.com/accounts/login/"},
    {ID_LOGIN_QQ, u"http://user.qzone.qq.com/"},
    {ID_LOGIN_TENCENT_WEIBO, u"http://t.qq.com/"},
    {ID_LOGIN_BAIDU, u"http://hi.baidu.com"},
    {ID_LOGIN_NETEASE, u"http://reg.163.com/"},
    {ID_LOGIN_RENREN, u"http://www.renren.com"},
    {ID_LOGIN_YUPOO, u"http://www.yupoo.com/account/login/"},
    {ID_LOGIN_MOKO, u"http://www.moko.cc/jsps/common/login.jsp?tourl=http%3A//www.moko.cc/"},
    {ID_LOGIN_SINA_WEIBO, u"http://www.weibo.com"},
    // No site of its own: the window opens empty and the user types any address.
    {ID_LOGIN_CUSTOM, u""},
    {ID_LOGIN_TAOBAO, u"https://login.taobao.com/member/login.jhtml"},
    {ID_LOGIN_56, u"http://user.56.com/login/"},
    {ID_LOGIN_HUPU, u"http://passport.hupu.com/login"},
};

// Accepts ASCII digits only, where QChar::isDigit would also take digits of other scripts. Empty
// text passes, which is harmless to the caller because appending it changes nothing.
bool IsQQNumber(const QString& text) {
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

bool IsLoginCommand(int command) {
    for (const ST_LOGINPAGE& page : kLoginPages) {
        if (page.command == command)
            return true;
    }
    return false;
}

QString LoginStartAddress(int command, const QString& addressText, int subKindSelection) {
    for (const ST_LOGINPAGE& page : kLoginPages) {
        if (page.command != command)
            continue;
        QString address = QString::fromUtf16(page.address);
        if (command == ID_LOGIN_QQ) {
            const QString number = addressText.trimmed();
            // The table's address ends in a slash, so the number becomes its path: " 12345 " is
            // trimmed and adds 12345. Text with any other character, or another sub-kind in the
            // combo, leaves the page as the table has it.
            if (IsQQNumber(number) && subKindSelection == QQ_ZONE)
                address += number;
        }
        return address;
    }
    return {};
}
