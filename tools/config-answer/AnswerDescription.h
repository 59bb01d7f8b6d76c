// The plain description of a configuration service's answers, an INI file:
//
//   [answer]
//   address1=http://config.example.org/kestrel/answer_@NAME@.htm
//   address2=http://mirror.example.org/answer_@NAME@.htm
//   item0=14.09.25.01
//   item1=http://example.org/update
//   ...
//   item6=
//   names=QQ空间|百度|...          (optional: the built-in names)
//
// Addresses are read from address1 on up to the first missing or empty one;
// a missing item is empty.
#pragma once

#include "ConfigAnswer.h"

#include <QString>

// The plan the file describes; false with a reason when the file cannot be read.
bool ReadAnswerDescription(const QString& path, ST_CONFIGANSWERPLAN& plan, QString& error);
