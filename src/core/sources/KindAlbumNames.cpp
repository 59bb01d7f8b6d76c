#include "sources/KindAlbumNames.h"

#include <QCoreApplication>

namespace {

QString Translated(const char* text) {
    return QCoreApplication::translate("KindAlbumNames", text);
}

} // namespace

QString KindAlbumName(IncludedKind kind, const QString& account, const QString& title) {
    switch (kind) {
    case IncludedKind::Posts:
        return account;
    case IncludedKind::Stories:
        return Translated(QT_TRANSLATE_NOOP("KindAlbumNames", "%1 快拍")).arg(account);
    case IncludedKind::Highlights:
        return Translated(QT_TRANSLATE_NOOP("KindAlbumNames", "%1 精选 %2")).arg(account, title);
    case IncludedKind::Reels:
        return Translated(QT_TRANSLATE_NOOP("KindAlbumNames", "%1 Reels")).arg(account);
    case IncludedKind::Tagged:
        return Translated(QT_TRANSLATE_NOOP("KindAlbumNames", "%1 被标记")).arg(account);
    case IncludedKind::Avatar:
        return Translated(QT_TRANSLATE_NOOP("KindAlbumNames", "%1 头像")).arg(account);
    }
    return account;
}
