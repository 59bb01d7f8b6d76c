// MakeSafeFileName never yields a name that leaves its folder or that a file
// system refuses. Input: one control byte (bit 0: the fallback flag, bit 1: a
// fallback number instead of the time stamp, bit 2: UTF-16LE text), then the text.
#include "FuzzCheck.h"

#include "util/FileHelpers.h"

#include <QStringView>

namespace {

bool HasForbiddenUnit(const QString& name) {
    static constexpr char16_t Forbidden[] = u"\\/:*?\"<>|\r\n";
    for (const QChar c : name) {
        if (c.unicode() == 0 || QStringView(Forbidden).contains(c)) {
            return true;
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const std::uint8_t control = data[0];
    const bool useFallback = (control & 0x01) != 0;
    const quint16 fallback = (control & 0x02) ? quint16(control) : NO_FALLBACK;
    QString name = (control & 0x04) ? FuzzUtf16(data + 1, size - 1)
                                    : QString::fromUtf8(FuzzBytes(data + 1, size - 1));

    MakeSafeFileName(name, fallback, useFallback);

    FUZZ_CHECK(!HasForbiddenUnit(name));
    FUZZ_CHECK(name != QStringLiteral(".") && name != QStringLiteral(".."));
    if (useFallback) {
        FUZZ_CHECK(!name.isEmpty() && name.size() < 1000);
    }
    return 0;
}
