#include "remote/UpdateCheck.h"

#include "util/StringCtrl.h"

#include "KestrelVersion.h"

#include <QCoreApplication>

#include <string_view>

namespace {

// The one version of the build (CMakeLists.txt), shown by --version, the
// About box and the version label alike.
const QString kVersion = QStringLiteral(KESTREL_VERSION);

// The view borrows the buffer of text, which must outlive it.
std::u16string_view CodeUnits(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

} // namespace

QString GetVersionLabel() {
    return QCoreApplication::translate("UpdateCheck", "版本号：%1").arg(kVersion);
}

bool IsNewerVersion(const QString& item0) {
    QString latest = item0;
    KeepBefore(QStringLiteral("#"), latest);
    // Ordinal on purpose: the announced versions are compared as the texts they are.
    return CodeUnits(latest).compare(CodeUnits(kVersion)) > 0;
}

QString UpToDateStatusLine(const QString& note, int serverNumber, int entryNumber) {
    return note + QStringLiteral("\tSrv Info:%1_%2").arg(serverNumber).arg(entryNumber);
}
