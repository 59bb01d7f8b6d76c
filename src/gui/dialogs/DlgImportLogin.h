// "<登录> → 从浏览器导入登录信息": the Instagram login of a browser profile
// found on this machine, or of a cookies.txt file, taken into the login
// browser (and so into the program's requests, this run and the next).
#pragma once

#include "net/login/BrowserProfiles.h"
#include "net/login/CookieImport.h"
#include "net/login/CookieScope.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;

class CDlgImportLogin : public QDialog {
    Q_OBJECT
public:
    CDlgImportLogin(CCookieScope scope, const ST_BROWSERHOMES& homes, QWidget* parent = nullptr);

    // The choices of the list: the profiles found, then the cookies.txt entry.
    QComboBox* Choices() const { return choices_; }
    // Reads the chosen entry (file: the cookies.txt for the last entry); on
    // success keeps the cookies and ends the dialog with Accepted, otherwise
    // shows the problem and stays open.
    bool ImportChoice(int index, const QString& file);

    const QList<ST_COOKIE>& Cookies() const { return cookies_; }
    // The source and the account, for the status line (never a secret).
    QString Description() const { return description_; }

private:
    void OnImport();

    CCookieScope scope_;
    QList<ST_BROWSERPROFILE> profiles_;
    QComboBox* choices_;
    QLabel* problem_;
    QList<ST_COOKIE> cookies_;
    QString description_;
};
