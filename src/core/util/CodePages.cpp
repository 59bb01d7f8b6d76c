// Code-page conversions through ICU, so that GBK, EUC-KR and Big5 convert the
// same way on every platform.
#include "StringCtrl.h"

#include <unicode/ucnv.h>

#include <array>
#include <cstdint>
#include <memory>

namespace {

// Lets unique_ptr close a converter, also when its thread ends.
struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

struct ConverterName {
    int codePage;
    const char* icuName;
};

// A code page outside this list gets no converter, and conversions with it return empty. UTF-8 is
// missing because CodePageToWide handles it through Qt.
constexpr std::array<ConverterName, 3> ConverterNames{{
    {CodePage::GBK, "GBK"},
    {CodePage::EUCKR, "windows-51949"},
    {CodePage::BIG5, "Big5"},
}};

// ICU converters carry conversion state and must never be shared between
// threads, so every thread opens its own, once per code page.
UConverter* ThreadConverter(int codePage) {
    // Slot i belongs to ConverterNames[i] and stays null until this thread first asks for that
    // code page.
    thread_local std::array<ConverterPtr, ConverterNames.size()> converters;
    for (std::size_t i = 0; i < ConverterNames.size(); ++i) {
        if (ConverterNames[i].codePage != codePage) {
            continue;
        }
        if (!converters[i]) {
            UErrorCode status = U_ZERO_ERROR;
            ConverterPtr opened(ucnv_open(ConverterNames[i].icuName, &status));
            // A failed open is not stored, so the next call tries again.
            if (U_FAILURE(status) || !opened) {
                return nullptr;
            }
            // Characters the code page cannot hold become "?", as Windows writes them.
            status = U_ZERO_ERROR;
            ucnv_setSubstChars(opened.get(), "?", 1, &status);
            converters[i] = std::move(opened);
        }
        // The slot keeps ownership: callers must neither close the pointer nor hand it to another
        // thread.
        return converters[i].get();
    }
    return nullptr;
}

// Gives the text a C string would have: "ab", a zero and "cd" become "ab". Text without a zero is
// returned whole.
QString CutAtFirstZero(QString text) {
    const qsizetype zero = text.indexOf(QChar(u'\0'));
    if (zero >= 0) {
        text.truncate(zero);
    }
    return text;
}

// The first try allows one UTF-16 unit per byte plus the terminator. Four GBK bytes holding two
// characters get room for 5 units and use 2.
QString MultiByteToWide(UConverter* converter, const char* bytes, qsizetype count) {
    QString wide(count + 1, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = ucnv_toUChars(converter, reinterpret_cast<UChar*>(wide.data()),
                                   static_cast<int32_t>(wide.size()), bytes,
                                   static_cast<int32_t>(count), &status);
    // On overflow ICU still returns the full length needed, so one retry with that length plus the
    // terminator is enough. The status must be reset first, since ICU functions do nothing when
    // handed a failure.
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        wide.resize(length + 1);
        status = U_ZERO_ERROR;
        length = ucnv_toUChars(converter, reinterpret_cast<UChar*>(wide.data()),
                               static_cast<int32_t>(wide.size()), bytes,
                               static_cast<int32_t>(count), &status);
    }
    if (U_FAILURE(status) || length <= 0) {
        return {};
    }
    // Drops the unused, uninitialized rest of the buffer.
    wide.truncate(length);
    return wide;
}

} // namespace

// Returns empty for empty text, for a missing converter and for a failed conversion alike, so
// callers cannot tell these apart.
QByteArray WideToGBK(const QString& text) {
    UConverter* converter = ThreadConverter(CodePage::GBK);
    if (!converter || text.isEmpty()) {
        return {};
    }
    const auto sourceLength = static_cast<int32_t>(text.size());
    // The ICU macro reserves (length + 10) times the largest character size, so there is no
    // overflow retry here: 3 units at 2 bytes each give 26 bytes.
    QByteArray bytes(UCNV_GET_MAX_BYTES_FOR_STRING(sourceLength, ucnv_getMaxCharSize(converter)),
                     Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        ucnv_fromUChars(converter, bytes.data(), static_cast<int32_t>(bytes.size()),
                        reinterpret_cast<const UChar*>(text.constData()), sourceLength, &status);
    if (U_FAILURE(status) || length <= 0) {
        return {};
    }
    // Ends the result at the first zero byte, as CutAtFirstZero does in the other direction.
    bytes.truncate(qstrnlen(bytes.constData(), static_cast<std::size_t>(length)));
    return bytes;
}

QString CodePageToWide(const char* bytes, qsizetype count, int codePage) {
    // The upper bound keeps count + 1 within the int32_t lengths that ICU takes.
    if (!bytes || count <= 0 || count > INT32_MAX / 2) {
        return {};
    }
    if (codePage == CodePage::UTF8) {
        return CutAtFirstZero(QString::fromUtf8(bytes, count));
    }
    UConverter* converter = ThreadConverter(codePage);
    if (!converter) {
        return {};
    }
    return CutAtFirstZero(MultiByteToWide(converter, bytes, count));
}

// Stops at the first zero byte before converting, so bytes after a terminator never reach the
// converter. An array that starts with a zero gives an empty text.
QString AnsiToWide(const QByteArray& bytes) {
    const auto length =
        static_cast<qsizetype>(qstrnlen(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return CodePageToWide(bytes.constData(), length, CodePage::ANSI);
}

// Counts down the continuation bytes each lead byte announces. E4 B8 AD sets pending to 2, then 1,
// then 0 and gives true; E4 B8 alone ends with 1 pending and gives false.
bool IsUTF8(const char* bytes, qint64 length) {
    if (!bytes || length <= 0) {
        return false;
    }
    int pending = 0;
    bool sawHighByte = false;
    for (qint64 i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte >= 0x80) {
            sawHighByte = true;
        }
        if (pending > 0) {
            // Inside a sequence only 0x80 to 0xBF may follow; anything else means another
            // encoding.
            if (byte < 0x80 || byte > 0xBF) {
                return false;
            }
            --pending;
        } else if (byte < 0x80) {
            continue;
        } else if (byte <= 0xBF) {
            // A continuation byte with no lead byte before it.
            return false;
        } else if (byte <= 0xDF) {
            pending = 1;
        } else if (byte <= 0xEF) {
            pending = 2;
        } else if (byte <= 0xF7) {
            pending = 3;
        } else if (byte == 0xFC || byte == 0xFD) {
            pending = 5;
        } else {
            pending = 4;
        }
    }
    // Plain ASCII gives false as well: without a high byte nothing points to UTF-8.
    return pending == 0 && sawHighByte;
}
