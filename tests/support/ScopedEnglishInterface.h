// The English interface for one test. The translator belongs to the whole
// process, so it is taken away again afterwards: tests that run after this one
// in the same process still see the Chinese source texts.
#pragma once

#include "app/InterfaceTranslation.h"

#include <QCoreApplication>
#include <QList>
#include <QLocale>
#include <QTranslator>

namespace testsupport {

class CScopedEnglishInterface {
public:
    CScopedEnglishInterface()
        : before_(Translators()),
          installed_(InstallInterfaceTranslation(EInterfaceLanguage::English)) {}

    ~CScopedEnglishInterface() {
        // Deleting a translator also uninstalls it.
        for (QTranslator* translator : Translators()) {
            if (!before_.contains(translator))
                delete translator;
        }
        QLocale::setDefault(locale_);
        InstallInterfaceTranslation(EInterfaceLanguage::Chinese);
    }

    CScopedEnglishInterface(const CScopedEnglishInterface&) = delete;
    CScopedEnglishInterface& operator=(const CScopedEnglishInterface&) = delete;

    // False when the built-in English translation could not be loaded.
    bool Installed() const { return installed_; }

private:
    static QList<QTranslator*> Translators() {
        return QCoreApplication::instance()->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly);
    }

    QLocale locale_;
    QList<QTranslator*> before_;
    bool installed_;
};

} // namespace testsupport
