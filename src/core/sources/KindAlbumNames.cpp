#include "sources/KindAlbumNames.h"

#include <QCoreApplication>

namespace {

QString Translated(const char* text) {
    return QCoreApplication::translate("KindAlbumNames", text);
}

} // namespace

QString KindAlbumName(AlbumKind kind, const QString& account, const QString& title) {
    switch (kind) {
    case AlbumKind::Account:
    case AlbumKind::Post:
        return account;
    case AlbumKind::Stories:
        return Translated(QT_TRANSLATE_NOOP("KindAlbumNames", "%1 快拍")).arg(account);
    case AlbumKind::Highlight:
    case AlbumKind::Highlights:
        // Every highlight in one row: the row is named without a title.
        return Translated(QT_TRANSLATE_NOOP("KindAlbumNames", "%1 精选 %2"))
            .arg(account, title)
            .trimmed();
    case AlbumKind::ReelsTab:
        return Translated(QT_TRANSLATE_NOOP("KindAlbumNames", "%1 Reels")).arg(account);
    case AlbumKind::Tagged:
        return Translated(QT_TRANSLATE_NOOP("KindAlbumNames", "%1 被标记")).arg(account);
    case AlbumKind::Avatar:
        return Translated(QT_TRANSLATE_NOOP("KindAlbumNames", "%1 头像")).arg(account);
    }
    return account;
}
