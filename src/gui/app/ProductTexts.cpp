#include "ProductTexts.h"

QString ProductTitle() {
    return QStringLiteral("Kestrel 图片批量下载器");
}

QString FeedbackPageAddress() {
    return QStringLiteral("https://kestrel.invalid/feedback");
}
