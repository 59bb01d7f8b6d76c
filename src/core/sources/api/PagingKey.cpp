#include "sources/api/PagingKey.h"

#include <QCryptographicHash>

QByteArray PagingKey(QStringView text) {
    return QCryptographicHash::hash(QByteArrayView(reinterpret_cast<const char*>(text.data()),
                                                   text.size() * qsizetype(sizeof(QChar))),
                                    QCryptographicHash::Sha256);
}
