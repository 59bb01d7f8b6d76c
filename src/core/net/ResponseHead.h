// The response header blocks of one transfer. Interim answers (100 Continue)
// and followed redirects each bring a block; the last one describes the body.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class CResponseHead {
public:
    enum class LineEffect {
        Header,       // a status or header line
        EndOfFinal,   // blank line ending a block that may carry the body
        EndOfInterim, // blank line ending a 1xx block or a redirect to be followed
    };

    // Takes one raw line as received, line end included.
    LineEffect AddLine(QByteArrayView line);

    bool Any() const { return m_any; }
    // Status line and header lines of the last block, CR LF separated.
    const QByteArray& Block() const { return m_block; }
    int Status() const { return StatusOf(m_block); }
    // The trimmed value of the last block's first header of that name (any
    // letter case); empty when there is none.
    QByteArray HeaderValue(QByteArrayView name) const;
    // Whether the last block announces more than one body length (two
    // Content-Length headers, or a list, with different numbers).
    bool HasConflictingLengths() const;

    // The status code of a block's status line; 0 when it has none.
    static int StatusOf(const QByteArray& block);

private:
    QByteArray m_block;
    bool m_any = false;
    bool m_blockEnded = true;
};

// The trimmed value of the first header of that name (any letter case) in a
// block of header lines; empty when there is none.
QByteArray HeaderValueOf(const QByteArray& block, QByteArrayView name);

// The number after the first "Content-Length:" (any letter case) of the
// header text, read as the engine always has (leading blanks skipped, digits up to the first other
// character, no digits reads as 0); -1 when the text has no such header.
qint64 ContentLengthOf(const QString& headers);
