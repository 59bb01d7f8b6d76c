// The texts of the remote configuration exchange: the request name, the
// addresses the program requests and what it takes from the two answers.
// tools/config-answer writes the answers these functions read.
#pragma once

#include <QString>
#include <QStringList>

// The number of configuration items an answer must carry to be accepted.
inline constexpr int CONFIG_ITEM_COUNT = 7;

// The decoded base joined with the edition's source index: "kestrel_17".
QString ConfigRequestName();

// The first request of a try: the server address with the keys f and t.
// token is the value of t (any text; it is percent-encoded here).
QString FirstRequestAddress(const QString& server, const QString& token);

// A further address as requested: the request name in place of the
// placeholder, the keys f, t and s appended, ".htm?" turned into ".php?".
QString FurtherRequestAddress(const QString& further, const QString& requestName,
                              const QString& token);

// The further addresses of a first answer, in order; empty when the answer
// carries no block. A position may hold an empty text.
QStringList ReadFurtherAddresses(const QString& answer);

// The items and source names of a second answer. False, leaving both lists
// alone, unless there are exactly CONFIG_ITEM_COUNT items.
bool ReadConfiguration(const QString& answer, QStringList& items, QStringList& sourceNames);
