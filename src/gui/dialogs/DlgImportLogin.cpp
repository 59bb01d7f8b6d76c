#include "dialogs/DlgImportLogin.h"

#include "app/LoginSession.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CDlgImportLogin::CDlgImportLogin(CCookieScope scope, const ST_BROWSERHOMES& homes, QWidget* parent)
    : QDialog(parent), scope_(std::move(scope)), profiles_(FindBrowserProfiles(homes)),
      choices_(new QComboBox(this)), problem_(new QLabel(this)) {
    setWindowTitle(tr("从浏览器导入登录信息"));
    for (const ST_BROWSERPROFILE& profile : profiles_)
        choices_->addItem(QStringLiteral("%1 — %2 (%3)")
                              .arg(BrowserName(profile.browser), profile.name,
                                   QDir::toNativeSeparators(profile.folder)));
    choices_->addItem(tr("cookies.txt 文件……"));
    problem_->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("导入"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgImportLogin::OnImport);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("从哪里导入 Instagram 的登录信息："), this));
    layout->addWidget(choices_);
    layout->addWidget(problem_);
    layout->addWidget(buttons);
}

void CDlgImportLogin::OnImport() {
    const int index = choices_->currentIndex();
    QString file;
    if (index == profiles_.size()) {
        file = QFileDialog::getOpenFileName(this, tr("选择 cookies.txt 文件"), QDir::homePath());
        if (file.isEmpty())
            return;
    }
    ImportChoice(index, file);
}

bool CDlgImportLogin::ImportChoice(int index, const QString& file) {
    const bool fromFile = index >= profiles_.size();
    const ST_COOKIEIMPORT read = fromFile ? ReadCookiesFileLogin(file, scope_)
                                          : ReadBrowserLogin(profiles_[index], QString(), scope_);
    if (read.Failed()) {
        problem_->setText(read.problem);
        return false;
    }
    cookies_ = read.cookies;
    description_ =
        fromFile
            ? DescribeLogin(ELoginSource::CookiesFile, file, LoginAccount(cookies_, scope_))
            : DescribeLogin(ELoginSource::Browser,
                            BrowserName(profiles_[index].browser) + u':' + profiles_[index].folder,
                            LoginAccount(cookies_, scope_));
    accept();
    return true;
}
