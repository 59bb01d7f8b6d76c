// File-name and file-system helpers of the download engine.
#pragma once

#include <QString>

inline constexpr quint16 NO_FALLBACK = 0xFFFF;

void MakeSafeFileName(QString& text, quint16 fallbackNumber, bool useFallback);
bool HasPictureExtension(const QString& text);
// Creates every level of the folder path; on failure the folder that could not
// be created is stored in failedFolder (when given) and false is returned.
bool MakeFolders(QString& path, QString* failedFolder = nullptr);
bool DetectImageType(QString& path);
void SetFileTimes(const QString& path, qint64 time);
void SetFolderTimes(const QString& path, qint64 time);
