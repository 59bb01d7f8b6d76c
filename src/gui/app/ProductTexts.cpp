#include "ProductTexts.h"

#include "help/HelpPages.h"

QString ProductTitle() {
    return QStringLiteral("Kestrel 图片批量下载器");
}

QString FeedbackPageAddress() {
    return HelpAddress(QStringLiteral("feedback"));
}
