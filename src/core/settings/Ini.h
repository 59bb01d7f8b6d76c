// Reader of an INI file with the rules of the Windows profile-string functions:
// sections and keys are found without regard to letter case (the first of each
// name wins), values are trimmed and lose one pair of enclosing quotes.
#pragma once

#include <QHash>
#include <QString>

class CIni {
public:
    // A settings file is small; a larger one is refused, not read.
    static constexpr qint64 kMaxFileBytes = 1024 * 1024;

    // Reads the file once, only when it is a regular file of at most
    // kMaxFileBytes (a FIFO is refused at once). A missing, unreadable or
    // refused file behaves as an empty one.
    explicit CIni(const QString& path);

    // Why an existing file was not read (for the user); empty when it was read
    // or there is none.
    const QString& Problem() const { return problem_; }

    // The value, or the default when the section or key is missing or not given.
    QString GetText(const QString& section, const QString& key,
                    const QString& defaultText = QString()) const;
    // The unsigned decimal number at the start of the value's first 64
    // characters (0 when it starts with no digit); the default when the value
    // is empty or missing.
    quint32 GetInteger(const QString& section, const QString& key, quint32 defaultValue) const;

    // Decodes INI bytes: UTF-16 with its byte-order mark, UTF-8 with its mark or
    // when the bytes are valid UTF-8, otherwise GBK.
    static QString DecodeText(const QByteArray& bytes);

private:
    struct Section {
        QHash<QString, QString> valuesByFoldedKey;
    };

    void Parse(const QString& text);

    QHash<QString, Section> sectionsByFoldedName_;
    QString problem_;
};
