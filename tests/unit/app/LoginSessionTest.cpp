// What a login's session became during a run, as the window writes it back
// into the login window's store.
#include "app/LoginSession.h"
#include "QtPrinters.h"
#include "TestSupport.h"
#include "net/CookieJar.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QStringList Names(const QList<ST_COOKIE>& cookies) {
    QStringList names;
    for (const ST_COOKIE& cookie : cookies)
        names.append(cookie.name + u'=' + cookie.value);
    names.sort();
    return names;
}

TEST(LoginSession, ChangesAreWhatTheRunSetOrDeletedWithinTheScope) {
    QTemporaryDir profile;
    ASSERT_TRUE(profile.isValid());
    const QString file = profile.filePath(QStringLiteral("cookies.txt"));
    ASSERT_TRUE(testsupport::WriteAll(file,
                                      ".instagram.com\tTRUE\t/\tTRUE\t4102444800\tsessionid\ts1\n"
                                      ".instagram.com\tTRUE\t/\tTRUE\t4102444800\tcsrftoken\told\n"
                                      ".instagram.com\tTRUE\t/\tTRUE\t4102444800\tclaim\tc1\n"
                                      ".example.com\tTRUE\t/\tFALSE\t4102444800\ttracker\tt\n"));
    CLoginSession session(profile.path(), CCookieScope());
    CCookieJar jar;
    QString problem;
    ST_LOGINCHOICE choice;
    choice.cookiesFile = file;
    ASSERT_EQ(session.Load(choice, jar, problem), ELoginLoad::Taken) << problem.toStdString();
    EXPECT_TRUE(session.TakeChanges(jar).IsEmpty()) << "nothing changed yet";

    // The service refreshes one cookie, sets one and deletes one; another site
    // sets its own, which is none of the login's.
    jar.StoreSetCookie("csrftoken=fresh; Domain=.instagram.com; Path=/; Secure",
                       QStringLiteral("www.instagram.com"), u"/");
    jar.StoreSetCookie("rur=r1; Domain=.instagram.com; Path=/", QStringLiteral("www.instagram.com"),
                       u"/");
    jar.StoreSetCookie("claim=; Domain=.instagram.com; Path=/; Max-Age=0",
                       QStringLiteral("www.instagram.com"), u"/");
    jar.StoreSetCookie("tracker=t2; Domain=.example.com; Path=/", QStringLiteral("www.example.com"),
                       u"/");
    const ST_SESSIONCHANGES changes = session.TakeChanges(jar);
    EXPECT_EQ(Names(changes.set),
              (QStringList{QStringLiteral("csrftoken=fresh"), QStringLiteral("rur=r1")}));
    EXPECT_EQ(Names(changes.removed), QStringList{QStringLiteral("claim=c1")});
    EXPECT_TRUE(session.TakeChanges(jar).IsEmpty()) << "each change is handed over once";
}

} // namespace
