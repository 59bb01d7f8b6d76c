/*
 * Loads an INI description into a fresh plan, reading numbered keys in order and leaving the
 * judging of counts and contents to CheckAnswerPlan.
 */
#include "AnswerDescription.h"

#include "remote/ConfigExchange.h"
#include "settings/Ini.h"
#include "sources/SourceTable.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

bool ReadAnswerDescription(const QString& path, ST_CONFIGANSWERPLAN& plan, QString& error) {
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable()) {
        error = u"cannot read %1"_s.arg(path);
        return false;
    }
    const CIni ini(path);
    const QString section = u"answer"_s;
    plan = ST_CONFIGANSWERPLAN();
    // The numbers must run without a gap: with address1 and address3 set, the empty address2 ends
    // the loop and address3 is not read.
    for (int number = 1;; ++number) {
        const QString address = ini.GetText(section, u"address%1"_s.arg(number));
        if (address.isEmpty())
            break;
        plan.furtherAddresses.append(address);
    }
    for (int index = 0; index < CONFIG_ITEM_COUNT; ++index)
        plan.items.append(ini.GetText(section, u"item%1"_s.arg(index)));
    const QString names = ini.GetText(section, u"names"_s);
    plan.sourceNames = names.isEmpty() ? DefaultSourceNames() : names.split(u'|');
    return true;
}
