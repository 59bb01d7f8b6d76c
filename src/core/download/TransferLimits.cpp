#include "download/TransferLimits.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>

#include <algorithm>
#include <array>

namespace {

ST_TRANSFERLIMITS ReadLimits() {
    ST_TRANSFERLIMITS limits;
    const QByteArray text = qgetenv("KESTREL_TEST_TRANSFER_LIMITS");
    for (const QByteArray& item : text.split(',')) {
        const qsizetype equals = item.indexOf('=');
        if (equals <= 0)
            continue;
        const QByteArray name = item.first(equals).trimmed();
        bool ok = false;
        const qint64 value = item.sliced(equals + 1).trimmed().toLongLong(&ok);
        if (!ok || value < 0)
            continue;
        // The caps, the low-speed time and the pauses can only be lowered.
        if (name == "picture" && value > 0)
            limits.pictureCapBytes = std::min(limits.pictureCapBytes, value);
        else if (name == "video" && value > 0)
            limits.videoCapBytes = std::min(limits.videoCapBytes, value);
        else if (name == "floor")
            limits.diskFloorBytes = value;
        else if (name == "lowspeed" && value > 0)
            limits.lowSpeedTimeSec = std::uint32_t(std::min<qint64>(value, 3600));
        else if (name == "pause")
            limits.pauseMsPerSecond = std::uint32_t(std::min<qint64>(value, 1000));
    }
    return limits;
}

} // namespace

const ST_TRANSFERLIMITS& DefaultTransferLimits() {
    // Read once, at the first call; later changes to the environment have no effect.
    static const ST_TRANSFERLIMITS limits = ReadLimits();
    return limits;
}

bool IsVideoFileName(const QString& fileName) {
    static const std::array<QLatin1StringView, 4> videoExtensions{
        QLatin1StringView(".mp4"), QLatin1StringView(".mov"), QLatin1StringView(".webm"),
        QLatin1StringView(".m4v")};
    return std::any_of(videoExtensions.begin(), videoExtensions.end(), [&](QLatin1StringView ext) {
        return fileName.endsWith(ext, Qt::CaseInsensitive);
    });
}

// Uses the largest unit that divides the size exactly, so nothing is rounded: 1572864 bytes is no
// whole number of MB and reads "1536 KB", while 1500 bytes stays in bytes.
QString SizeForMessage(qint64 bytes) {
    constexpr qint64 kib = 1024;
    const std::array<const char*, 3> units{"GB", "MB", "KB"};
    for (int i = 0; i < 3; ++i) {
        // The shift is 20, 10 and then 0, giving 1024 to the third, second and first power.
        const qint64 unit = kib << (10 * (2 - i));
        if (bytes >= unit && bytes % unit == 0)
            return QStringLiteral("%1 %2").arg(bytes / unit).arg(QLatin1StringView(units[i]));
    }
    return QCoreApplication::translate("TransferLimits", "%1 字节").arg(bytes);
}
