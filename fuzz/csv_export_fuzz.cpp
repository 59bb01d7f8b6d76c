// The CSV export of grid rows. Input: UTF-8 text (UTF-16LE after a leading
// 0xFF byte); U+001E separates rows, U+001F cells. Every cell must come back
// from the escaped field, and every row must stay one line of as many cells.
#include "FuzzCheck.h"

#include "util/ExportCsv.h"
#include "util/StringCtrl.h"

#include <QList>
#include <QStringList>

namespace {

QString UndoEscape(QString field) {
    field.replace(QStringLiteral("','"), QStringLiteral(","));
    field.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return field;
}

// Commas that separate cells: every comma of a cell is wrapped as "','".
qsizetype SeparatingCommas(const QByteArray& line) {
    QByteArray rest = line;
    rest.replace("','", "");
    return rest.count(',');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = size > 0 && data[0] == 0xFF ? FuzzUtf16(data + 1, size - 1)
                                                     : QString::fromUtf8(FuzzBytes(data, size));
    QList<QStringList> rows;
    if (!text.isEmpty()) {
        for (const QString& row : text.split(QChar(u'\x1E'))) {
            rows.append(row.split(QChar(u'\x1F')));
        }
    }

    QByteArray joined;
    for (const QStringList& row : std::as_const(rows)) {
        for (const QString& cell : row) {
            const QString field = EscapeCsvField(cell);
            QString kept = cell;
            kept.remove(u'\'');
            kept.remove(QChar(u'\0'));
            FUZZ_CHECK(UndoEscape(field) == kept);
        }
        const QByteArray line = FormatCsv({row});
        FUZZ_CHECK(line.endsWith("\r\n"));
        FUZZ_CHECK(SeparatingCommas(line) == row.size());
        joined += line;
    }
    FUZZ_CHECK(FormatCsv(rows) == joined);
    return 0;
}
