/*
 * Puts the shared folder choice into the window program's terms. A usable folder is returned as it
 * is; an error goes to showMessage with a hint about --profile, and the empty result tells the
 * caller to stop.
 */
#include "StartupFolderChoice.h"

#include "ProductTexts.h"

#include <QCoreApplication>
#include <QMessageBox>

QString ChooseWindowStartupFolder(const ST_PROFILEPLACES& places,
                                  const std::function<void(const QString&)>& showMessage) {
    const ST_PROFILEFOLDER chosen = ChooseProfileFolder(places);
    if (chosen.error.isEmpty())
        return chosen.folder;
    showMessage(
        QCoreApplication::translate("StartupFolderChoice",
                                    "%1\n\n设置文件夹保存 soft.dat 与扩展设置文件。可用命令行"
                                    "参数 --profile 文件夹 指定另一个可写入的文件夹。")
            .arg(chosen.error));
    return QString();
}

void ShowStartupFailure(const QString& text) {
    QMessageBox::critical(nullptr, ProductTitle(), text, QMessageBox::Ok);
}
