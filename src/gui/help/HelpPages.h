// The help pages shipped with the program. They are addressed as
// "kestrel-help:<page>" (the menu commands, the maker link and the closing
// question of a run may carry such an address) and read from the program's
// resources, so they work offline. The feedback page is made at run time from
// what the program knows about this machine.
#pragma once

#include "settings/InterfaceLanguage.h"

#include <QString>
#include <QStringList>
#include <QUrl>

inline constexpr char16_t HELP_SCHEME[] = u"kestrel-help";

// What the feedback page and the report text tell.
struct ST_HELPFACTS {
    QString version;        // "版本号：…"
    QString platform;       // system, kernel, processor, Qt
    QString settingsFolder; // where soft.dat lives
    QString serviceCheck;   // the report of this session's last service check; empty: none ran
};

bool IsHelpAddress(const QString& address);
// "kestrel-help:<page>"; page "feedback" is the generated feedback page.
QString HelpAddress(const QString& page);
// The page file of a help address in the interface language in use
// (qrc:/help/<page>.html, the English one qrc:/help/en/<page>.html); empty for
// the feedback page and for an address that is not a help page.
QUrl HelpPageSource(const QString& address);
// The page files shipped in a language, as qrc addresses.
QStringList ShippedHelpPages(EInterfaceLanguage language);
// The page files shipped in the interface language in use.
QStringList ShippedHelpPages();

ST_HELPFACTS CurrentHelpFacts(const QString& settingsFolder);
// The text a user copies into a report.
QString FeedbackReportText(const ST_HELPFACTS& facts);
// The feedback page as HTML.
QString FeedbackPageHtml(const ST_HELPFACTS& facts);
