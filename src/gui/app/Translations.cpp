#include "app/Translations.h"

#include "app/InterfaceTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <locale.h>
#include <memory>

namespace {

// The file type column of the file dialogs, which the Chinese qtbase file
// does not translate.
class CFileTypeTranslator final : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        (void)disambiguation, (void)n;
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        static const struct {
            const char* source;
            const char16_t* chinese;
        } kTexts[] = {
            {"Folder", u"文件夹"}, {"File", u"文件"},         {"%1 File", u"%1 文件"},
            {"Drive", u"驱动器"},  {"Shortcut", u"快捷方式"}, {"Alias", u"替身"},
        };
        for (const auto& text : kTexts) {
            if (qstrcmp(sourceText, text.source) == 0)
                return QString::fromUtf16(text.chinese);
        }
        return {};
    }
};

// The qtbase translation once loaded (owned by the application object).
QTranslator* translator = nullptr;

} // namespace

void PreferChineseDates() {
    if (qEnvironmentVariableIsSet("LC_ALL"))
        return;
    // Only a locale the C library has: an unknown one would make the whole
    // process fall back to the C locale.
    if (locale_t chinese = newlocale(LC_TIME_MASK, "zh_CN.UTF-8", locale_t(nullptr))) {
        freelocale(chinese);
        qputenv("LC_TIME", "zh_CN.UTF-8");
    }
}

QString QtTranslationsFolder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool InstallChineseTranslations() {
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    if (translator)
        return true;
    // Asked after qtbase, so qtbase's own texts win where it has them.
    QCoreApplication::installTranslator(new CFileTypeTranslator(QCoreApplication::instance()));
    auto loaded = std::make_unique<QTranslator>();
    if (!loaded->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"),
                      QtTranslationsFolder()))
        return false;
    translator = loaded.release();
    translator->setParent(QCoreApplication::instance());
    return QCoreApplication::installTranslator(translator);
}

bool UseEnglishInterface() {
    QCoreApplication* const app = QCoreApplication::instance();
    if (!app)
        return false;
    // The Chinese translators are the application's own children; Kestrel's
    // English one is installed after they are gone.
    for (QTranslator* chinese : app->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(chinese);
        if (chinese == translator)
            translator = nullptr;
        delete chinese;
    }
    return InstallInterfaceTranslation(EInterfaceLanguage::English);
}
