#include "sources/InstagramAccount.h"

#include "util/StringCtrl.h"

QString CutInstagramAccountName(QString address) {
    CutBefore(address, QStringLiteral("com/"), true);
    KeepBefore(QStringLiteral("/"), address);
    KeepBefore(QStringLiteral("?"), address);
    KeepBefore(QStringLiteral("#"), address);
    return address;
}

ST_PERLISTRECORD MakeInstagramAccountRecord(const QString& account, const QString& webHost) {
    ST_PERLISTRECORD record;
    record.albumName = account;
    record.albumAddress = u"http://" + webHost + u'/' + account;
    record.pictureCount = -1;
    record.albumFlags = 0;
    record.ratingCount = 0;
    record.secondRankingCount = 0;
    return record;
}
