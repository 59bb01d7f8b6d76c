// The bounds every picture download keeps, whatever the user's size settings:
// a file that never ends, a disk that fills, a server that trickles.
#pragma once

#include <QString>

#include <cstdint>

struct ST_TRANSFERLIMITS {
    qint64 pictureCapBytes = qint64(2) << 30; // a picture ends here when no maximum is set
    qint64 videoCapBytes = qint64(8) << 30;   // the same for a video
    qint64 diskFloorBytes = qint64(1) << 30;  // free space the save disk keeps
    std::uint32_t lowSpeedTimeSec = 0;        // under the speed floor this long fails; 0: 30 s
    std::uint32_t pauseMsPerSecond = 1000;    // the length of a second of the retry pauses
};

// The built-in limits. For tests only, the environment variable
// KESTREL_TEST_TRANSFER_LIMITS may lower the two caps, the low-speed time and
// the retry pauses and set the disk floor, so that their cases run in seconds, e.g.
// "picture=1048576,video=2097152,floor=0,lowspeed=2,pause=10" (bytes,
// seconds; pause: milliseconds that stand for a second of the retry pauses).
// It is read once per process.
const ST_TRANSFERLIMITS& DefaultTransferLimits();

// A file name of a video (.mp4, .mov, .webm, .m4v, any letter case).
bool IsVideoFileName(const QString& fileName);

// "2 GB", "512 KB", "100 字节": a size as the messages show it.
QString SizeForMessage(qint64 bytes);
