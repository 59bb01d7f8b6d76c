// The service's side of the remote configuration exchange: the two answer
// bodies that the program reads (see app/ConfigExchange.h), and checks that a
// plan for them reads back exactly as written.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct ST_CONFIGANSWERPLAN {
    QStringList furtherAddresses; // tried in order; "@NAME@" stands for the request name
    QStringList items;            // the configuration items; the program wants seven
    QStringList sourceNames;      // the source combo's names, in source-table order
};

// The first answer (UTF-8): the further addresses, enciphered with the program
// key, between the block markers.
QByteArray MakeFirstAnswer(const QStringList& furtherAddresses);

// The second answer (UTF-8): the "|"-separated items and source names, each
// between their markers. Takes any number of items; the program accepts seven.
QByteArray MakeSecondAnswer(const QStringList& items, const QStringList& sourceNames);

// Why the program would not read the plan back as written (one line each);
// empty when it would.
QStringList CheckAnswerPlan(const ST_CONFIGANSWERPLAN& plan);

// Where a static web server keeps the second answer of a further address: the
// path the program requests (request name in place, ".php" for ".htm"),
// relative to the server's root. Empty when the address names no file there.
QString SecondAnswerPath(const QString& furtherAddress);

// A settings value for the service settings, enciphered with the program key
// and marked as such.
QString EncipherSetting(const QString& plainText);
