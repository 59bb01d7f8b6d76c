#include "util/ExportCsv.h"

#include "util/StringCtrl.h"

QString EscapeCsvField(const QString& text) {
    QString field = text;
    // The apostrophes go first, so the ones that wrap commas stay.
    field.remove(u'\'');
    // The line goes through WideToGBK, which ends at the first zero: a zero in
    // one cell (a caption can carry one) would drop every later cell of the row.
    field.remove(QChar(u'\0'));
    field.replace(u'"', QLatin1StringView("\"\""));
    field.replace(u',', QLatin1StringView("','"));
    return field;
}

QByteArray FormatCsv(const QList<QStringList>& rows) {
    QByteArray bytes;
    for (const QStringList& row : rows) {
        QString line;
        for (const QString& cell : row) {
            line += EscapeCsvField(cell);
            line += u',';
        }
        bytes += WideToGBK(line);
        bytes += "\r\n";
    }
    return bytes;
}
