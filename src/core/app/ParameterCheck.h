// The checks of the download parameters, shared by the parameter dialog and
// the command line.
#pragma once

#include "settings/SettingsBlock.h"

#include <QString>

#include <optional>

// Reads a number as the parameter dialog does: a signed decimal integer (a text
// that is no number reads as 0) taken modulo 65536.
std::uint16_t ReadParameterNumber(const QString& text);

// Threads must lie in 1..15 and the time-out be at least 10 seconds; the sizes
// are taken as they are. Empty when the parameters are refused ("参数错误").
std::optional<DownSettings> CheckDownSettings(const QString& threads, const QString& timeout,
                                              const QString& minKB, const QString& maxKB);

inline constexpr int NAMING_TEXT_MAX = 38; // characters the naming texts keep
