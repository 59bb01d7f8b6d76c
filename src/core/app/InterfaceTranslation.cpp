#include "app/InterfaceTranslation.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>
#include <QVariant>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Kept on the application object, which owns the translator too.
constexpr char kLanguageProperty[] = "kestrelInterfaceLanguage";

} // namespace

bool InstallInterfaceTranslation(EInterfaceLanguage language) {
    QCoreApplication* const app = QCoreApplication::instance();
    if (!app)
        return false;
    if (language == EInterfaceLanguage::English) {
        auto translator = std::make_unique<QTranslator>(app);
        if (!translator->load(u":/i18n/kestrel_en.qm"_s))
            return false;
        QCoreApplication::installTranslator(translator.release());
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    app->setProperty(kLanguageProperty, InterfaceLanguageCode(language));
    return true;
}

EInterfaceLanguage InterfaceLanguageInUse() {
    const QCoreApplication* const app = QCoreApplication::instance();
    if (!app)
        return EInterfaceLanguage::Chinese;
    return ParseInterfaceLanguage(app->property(kLanguageProperty).toString())
        .value_or(EInterfaceLanguage::Chinese);
}
