/*
 * Looks up the translated program title on each call and builds the feedback page's address.
 */
#include "ProductTexts.h"

#include "help/HelpPages.h"

#include <QCoreApplication>

QString ProductTitle() {
    return QCoreApplication::translate("ProductTexts", "Kestrel 图片批量下载器");
}

QString FeedbackPageAddress() {
    return HelpAddress(QStringLiteral("feedback"));
}
