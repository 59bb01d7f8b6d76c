// The list export: the rows of the album grid as comma-separated GBK text
// that a spreadsheet opens directly.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One cell as the export writes it: apostrophes and zero units removed,
// double quotes doubled, and every comma wrapped as ',' so that it survives
// as text.
QString EscapeCsvField(const QString& text);

// Every row becomes one line: each field escaped and followed by a comma,
// converted to GBK, ended by CR LF. No rows give no bytes.
QByteArray FormatCsv(const QList<QStringList>& rows);
