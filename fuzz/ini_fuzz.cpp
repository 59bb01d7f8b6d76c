// The extended INI file: any bytes as the file of a temporary start-up folder
// (one per process), read by ReadExtendedSettings and by CIni directly.
#include "FuzzCheck.h"

#include "settings/ExtendedSettings.h"
#include "settings/Ini.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <limits>

namespace {

// Both statics are created on the first call and last until the process exits, so the returned
// reference stays valid between inputs. The folder must be declared first because the path is read
// from it.
const QString& StartupFolder() {
    static const QTemporaryDir folder;
    static const QString path = folder.path() + QDir::separator();
    return path;
}

// The first "[section]" and the first "key=" after it, the way a user wrote them.
void FirstSectionAndKey(const QString& text, QString& section, QString& key) {
    // For "[a]\nk=1" the bracket positions 0 and 2 give section "a", then the line break at 3 and
    // the equals sign at 5 give key "k". Whatever is not found leaves its output string untouched.
    const qsizetype open = text.indexOf(u'[');
    const qsizetype close = open < 0 ? -1 : text.indexOf(u']', open);
    if (close < 0) {
        return;
    }
    section = text.mid(open + 1, close - open - 1);
    const qsizetype lineStart = text.indexOf(u'\n', close);
    const qsizetype equals = lineStart < 0 ? -1 : text.indexOf(u'=', lineStart);
    if (equals >= 0) {
        key = text.mid(lineStart + 1, equals - lineStart - 1);
    }
}

quint32 LeadingNumber(const QString& text) {
    quint64 value = 0;
    for (const QChar c : text.left(64)) {
        if (c < u'0' || c > u'9') {
            break;
        }
        // Clamping at every step keeps the sum within 64 bits: the largest value held, 4294967295,
        // times ten plus nine still fits. "5000000000" therefore ends as 4294967295, "12ab" as 12
        // and "-5" as 0.
        value = std::min<quint64>(value * 10 + (c.unicode() - u'0'),
                                  std::numeric_limits<quint32>::max());
    }
    return static_cast<quint32>(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString& folder = StartupFolder();
    FUZZ_CHECK(!folder.isEmpty());
    const QByteArray bytes = FuzzBytes(data, size);
    const QString path = ExtendedSettingsFilePath(folder);
    {
        // The inner scope closes the file, which flushes the bytes before anything reads them.
        // Truncate removes the previous input, since every input uses the same path.
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(bytes) == bytes.size());
    }

    const ExtendedSettings settings = ReadExtendedSettings(folder);
    FUZZ_CHECK(!settings.instagramWebHost.isEmpty() && !settings.instagramPhotoHost.isEmpty());
    FUZZ_CHECK(!settings.instagramApiAddress.isEmpty() && !settings.configServerPath.isEmpty());
    FUZZ_CHECK(settings.pageIntervalMinSec >= 0);
    FUZZ_CHECK(settings.pageIntervalMaxSec >= settings.pageIntervalMinSec);
    FUZZ_CHECK(settings.instagramListMethod >= 0);

    // Decoded with CIni's own function, so that the names picked below come from the same text the
    // class works on.
    const QString text = CIni::DecodeText(bytes);
    const CIni ini(path);
    QString section;
    QString key;
    FirstSectionAndKey(text, section, key);
    // A marker value that tells a missing entry apart from one that is present but empty.
    const QString fallback = QStringLiteral("\x01missing");
    const QString value = ini.GetText(section, key, fallback);
    if (section.isEmpty() || key.isEmpty()) {
        FUZZ_CHECK(value == fallback);
    }
    if (value != fallback) {
        // Lookup must ignore case, except where changing case alters the folded form: a dotless
        // "ı" becomes "I" in upper case, which folds to "i", a different letter.
        FUZZ_CHECK(ini.GetText(section.toUpper(), key.toLower(), fallback) == value ||
                   section.toUpper().toCaseFolded() != section.toCaseFolded() ||
                   key.toLower().toCaseFolded() != key.toCaseFolded());
        // An empty value yields the default 7, whereas text without leading digits yields 0.
        FUZZ_CHECK(ini.GetInteger(section, key, 7) == (value.isEmpty() ? 7 : LeadingNumber(value)));
    }
    return 0;
}
