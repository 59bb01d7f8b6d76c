#include "app/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

QString QtTranslationsFolder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool InstallChineseTranslations() {
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    static QTranslator* translator = nullptr;
    if (translator)
        return true;
    auto loaded = std::make_unique<QTranslator>();
    if (!loaded->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"),
                      QtTranslationsFolder()))
        return false;
    translator = loaded.release();
    translator->setParent(QCoreApplication::instance());
    return QCoreApplication::installTranslator(translator);
}
