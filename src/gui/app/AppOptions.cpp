/*
 * Turns the argument list into an ST_APPOPTIONS record in one pass from left to right, and
 * supplies the usage text. The pass stops at the first error, which it leaves in the error field.
 * Fields set before that keep their values, so a caller has to look at error before it relies on
 * the rest.
 */
#include "AppOptions.h"

ST_APPOPTIONS ParseAppOptions(const QStringList& arguments) {
    ST_APPOPTIONS options;
    bool positionalAddress = false;
    // Index 0 is the program's own name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it again as a lone address. The value is not inspected: "--profile --help" stores
        // "--help" as the folder.
        const auto value = [&](QString& target) {
            if (i + 1 >= arguments.size()) {
                options.error = QStringLiteral("%1 needs a value").arg(argument);
                return;
            }
            target = arguments.at(++i);
        };
        if (argument == QLatin1StringView("--address"))
            value(options.address);
        else if (argument == QLatin1StringView("--profile"))
            value(options.profile);
        else if (argument == QLatin1StringView("--help") || argument == QLatin1StringView("-h"))
            options.help = true;
        else if (argument == QLatin1StringView("--version"))
            options.version = true;
        else if (argument.startsWith(QLatin1Char('-')))
            options.error = QStringLiteral("unknown option: %1").arg(argument);
        else if (positionalAddress)
            options.error = QStringLiteral("more than one address: %1").arg(argument);
        else {
            // An address dropped on the launcher (the desktop entry runs "kestrel %u").
            options.address = argument;
            // Set by a lone address but not by --address, so two lone addresses are an error,
            // while a mix of both forms keeps the later one.
            positionalAddress = true;
        }
        if (!options.error.isEmpty())
            break;
    }
    return options;
}

QString AppUsage() {
    return QStringLiteral(
        "Usage: kestrel [--profile DIR] [--address URL | URL]\n"
        "  URL, --address URL  put URL into the address box at start-up\n"
        "  --profile DIR  settings folder (soft.dat, the extended INI file, tmp/);\n"
        "                 default: the program's own folder when it holds one of\n"
        "                 those files, else $XDG_DATA_HOME/Kestrel\n"
        "                 (~/.local/share/Kestrel)\n"
        "  --help, --version\n");
}
