// The checks of the download parameters, shared by the parameter dialog and
// the command line.
#pragma once

#include "settings/SettingsBlock.h"

#include <QString>

#include <cstdint>
#include <optional>

// The download parameters, in the order the dialog shows them.
enum class DownParameter { Threads, Timeout, MinKB, MaxKB };

// A parameter that was refused: which, as it was typed, and the whole numbers
// it may take (soft.dat holds each in 16 bits).
struct ST_PARAMETERREFUSAL {
    DownParameter parameter = DownParameter::Threads;
    QString text;
    std::uint32_t minimum = 0;
    std::uint32_t maximum = 0;
};

// Threads must lie in 1..15, the time-out in 10..65535 seconds, the sizes in
// 0..65535 KB; each a whole decimal number, never wrapped or cut. Empty when a
// parameter is refused, with the first refused one in `refusal`.
std::optional<DownSettings> CheckDownSettings(const QString& threads, const QString& timeout,
                                              const QString& minKB, const QString& maxKB,
                                              ST_PARAMETERREFUSAL& refusal);

// Any other whole number the user types, as strictly: empty outside
// minimum..maximum, with the text and the range in `refusal`.
std::optional<std::uint32_t> CheckWholeNumber(const QString& text, std::uint32_t minimum,
                                              std::uint32_t maximum, ST_PARAMETERREFUSAL& refusal);

// "参数错误：<field> 须是 <min>~<max> 之间的整数，不能是“<text>”", with the
// field as the caller names it (the dialog's label, the command line's option).
QString ParameterRefusalText(const ST_PARAMETERREFUSAL& refusal, const QString& field);

inline constexpr int NAMING_TEXT_MAX = 38; // characters the naming texts keep
