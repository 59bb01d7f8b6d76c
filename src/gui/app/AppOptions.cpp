#include "AppOptions.h"

ST_APPOPTIONS ParseAppOptions(const QStringList& arguments) {
    ST_APPOPTIONS options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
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
        else
            options.error = QStringLiteral("unknown option: %1").arg(argument);
        if (!options.error.isEmpty())
            break;
    }
    return options;
}

QString AppUsage() {
    return QStringLiteral(
        "Usage: kestrel [--address URL] [--profile DIR]\n"
        "  --address URL  put URL into the address box at start-up\n"
        "  --profile DIR  use DIR as the start-up folder (soft.dat, the extended\n"
        "                 INI file) instead of the current folder\n");
}
