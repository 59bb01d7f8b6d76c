/*
 * Switches the application between its own Chinese texts and the English translator, and keeps the
 * chosen language's code in a property of the application object, from which the query reads it
 * back.
 */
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
const QString kTranslatorName = u"kestrel_en"_s;

void RemoveEnglish(QCoreApplication& app) {
    for (QTranslator* english :
         app.findChildren<QTranslator*>(kTranslatorName, Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(english);
        delete english;
    }
}

} // namespace

bool InstallInterfaceTranslation(EInterfaceLanguage language) {
    QCoreApplication* const app = QCoreApplication::instance();
    if (!app)
        return false;
    // Runs for either language, so installing English twice does not stack two translators.
    RemoveEnglish(*app);
    if (language == EInterfaceLanguage::English) {
        auto translator = std::make_unique<QTranslator>(app);
        translator->setObjectName(kTranslatorName);
        // After a failed load the unique_ptr deletes the translator; once it is installed,
        // release() leaves it to its parent, the application.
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
    // A property never set reads as an empty text; whatever the parser does not recognise counts
    // as Chinese.
    return ParseInterfaceLanguage(app->property(kLanguageProperty).toString())
        .value_or(EInterfaceLanguage::Chinese);
}
