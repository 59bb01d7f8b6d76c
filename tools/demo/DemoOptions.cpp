/*
 * Turns the command line into a filled ST_DEMOOPTIONS and tells the caller whether to run, show
 * the help or give up with a message. ParseDemoOptions declares the options and lets
 * QCommandLineParser split the arguments, then deals with help and stray arguments, then takes the
 * numbers through ReadNumber and checks the texts against patterns. The texts are held to narrow
 * patterns because they later become folder names, paths and the start of addresses. The first
 * problem ends the work, so message holds one complaint at a time.
 */
#include "DemoOptions.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Limits keep a mistyped number from asking for gigabytes of pictures.
constexpr int kMaxPictures = 100000;
constexpr int kMaxPageSize = 1000;
// The same 2 KB that CDemoPictures::TargetBytes gives as its smallest size; keep the two in step.
constexpr int kMinPictureKb = 2;
constexpr int kMaxPictureKb = 4096;
constexpr int kMaxPageDelayMs = 60000;
constexpr int kMaxThrottle = 1000;

// An option that was not given passes without a range check and leaves value alone, so the
// caller's default survives. picture-kb-max needs this: its default 0 means "off" and lies below
// its own lower limit. A refused number leaves value alone too.
bool ReadNumber(const QCommandLineParser& parser, const QString& name, qint64 low, qint64 high,
                qint64& value, QString& message) {
    if (!parser.isSet(name)) {
        return true;
    }
    bool ok = false;
    // ok turns false for empty text, for anything that is not a whole number and for numbers
    // beyond 64 bits, so they all end in the same message as a number out of range.
    const qint64 number = parser.value(name).toLongLong(&ok);
    if (!ok || number < low || number > high) {
        message = u"--%1 needs a whole number from %2 to %3"_s.arg(name).arg(low).arg(high);
        return false;
    }
    value = number;
    return true;
}

} // namespace

// ShowHelp leaves options untouched. Fail may leave it half filled, for example with the numbers
// already stored when --service turns out bad, so use it only after Run.
DemoCommand ParseDemoOptions(const QStringList& arguments, ST_DEMOOPTIONS& options,
                             QString& message) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Serves a generated Instagram account on 127.0.0.1 so that Kestrel can be shown "
        u"and tested without the internet."_s);
    const QCommandLineOption help(QStringList{u"h"_s, u"help"_s}, u"Show this help."_s);
    parser.addOption(help);
    // The third text names a value and so makes the option take one; options without it are plain
    // switches. The defaults quoted in the help texts are typed by hand and must follow
    // ST_DEMOOPTIONS.
    parser.addOption({u"port"_s, u"Port on 127.0.0.1; 0 picks a free one (default 0)."_s, u"N"_s});
    parser.addOption(
        {u"account"_s, u"Name of the demo account (default kestrel_demo)."_s, u"NAME"_s});
    parser.addOption({u"pictures"_s, u"Number of pictures (default 36)."_s, u"N"_s});
    parser.addOption({u"page-size"_s, u"Items per media page (default 12)."_s, u"N"_s});
    parser.addOption({u"seed"_s, u"Seed of the pictures, ids and likes (default 1)."_s, u"N"_s});
    parser.addOption({u"picture-kb"_s,
                      u"Average size of a picture in KB; sizes vary from half to one and a "
                      u"half times it (default 40)."_s,
                      u"N"_s});
    parser.addOption({u"picture-kb-max"_s,
                      u"Spread the picture sizes evenly from --picture-kb to this many KB "
                      u"instead."_s,
                      u"N"_s});
    parser.addOption({u"picture-base"_s,
                      u"Scheme, host and port of the picture addresses in web API answers, "
                      u"e.g. https://127.0.0.1:8443 (default: this server)."_s,
                      u"URL"_s});
    parser.addOption({u"page-delay-ms"_s,
                      u"Delay of every web API answer in milliseconds (default 0)."_s, u"N"_s});
    parser.addOption({u"service"_s,
                      u"Play the service as it answered at one time instead of the demo's own "
                      u"web API: late-2026 or nov-2026."_s,
                      u"NAME"_s});
    parser.addOption({u"refuse-all"_s, u"With --service: every listing route refuses."_s});
    parser.addOption({u"variant"_s,
                      u"With --service: the set's answers of that variant too (repeatable), "
                      u"e.g. ids-moved."_s,
                      u"NAME"_s});
    parser.addOption({u"throttle"_s,
                      u"With --service: the first N requests of every route answer 429 "
                      u"(default 0)."_s,
                      u"N"_s});
    parser.addOption({u"quiet"_s, u"No request log on standard error."_s});
    parser.addOption(
        {u"log-times"_s, u"Start every log line with the time in epoch milliseconds."_s});

    // parse() only reports unknown options and missing values, where process() would print the
    // error and end the program itself.
    if (!parser.parse(arguments)) {
        message = parser.errorText();
        return DemoCommand::Fail;
    }
    // Comes before the checks below, so --help still works next to a bad number or a stray
    // argument.
    if (parser.isSet(help)) {
        message = parser.helpText();
        return DemoCommand::ShowHelp;
    }
    if (!parser.positionalArguments().isEmpty()) {
        message = u"unexpected argument: %1"_s.arg(parser.positionalArguments().first());
        return DemoCommand::Fail;
    }

    // The copies carry the defaults into ReadNumber and give it one type to fill. options itself
    // changes only after all the numbers have passed.
    qint64 port = options.port;
    qint64 pictures = options.pictures;
    qint64 pageSize = options.pageSize;
    qint64 seed = options.seed;
    qint64 pictureKb = options.pictureKb;
    qint64 pictureKbMax = options.pictureKbMax;
    qint64 pageDelayMs = options.pageDelayMs;
    qint64 throttle = options.throttle;
    // The order matters: picture-kb is read first because it is the lower limit of picture-kb-max.
    // With --picture-kb 100 --picture-kb-max 50 the second is refused as not "from 100 to 4096";
    // 100 and 100 pass.
    if (!ReadNumber(parser, u"port"_s, 0, 65535, port, message) ||
        !ReadNumber(parser, u"pictures"_s, 0, kMaxPictures, pictures, message) ||
        !ReadNumber(parser, u"page-size"_s, 1, kMaxPageSize, pageSize, message) ||
        !ReadNumber(parser, u"seed"_s, 0, std::numeric_limits<quint32>::max(), seed, message) ||
        !ReadNumber(parser, u"picture-kb"_s, kMinPictureKb, kMaxPictureKb, pictureKb, message) ||
        !ReadNumber(parser, u"picture-kb-max"_s, pictureKb, kMaxPictureKb, pictureKbMax, message) ||
        !ReadNumber(parser, u"page-delay-ms"_s, 0, kMaxPageDelayMs, pageDelayMs, message) ||
        !ReadNumber(parser, u"throttle"_s, 0, kMaxThrottle, throttle, message)) {
        return DemoCommand::Fail;
    }
    // The ranges checked above fit the narrower types, so these casts lose nothing.
    options.port = static_cast<quint16>(port);
    options.pictures = static_cast<int>(pictures);
    options.pageSize = static_cast<int>(pageSize);
    options.seed = static_cast<quint32>(seed);
    options.pictureKb = static_cast<int>(pictureKb);
    options.pictureKbMax = static_cast<int>(pictureKbMax);
    options.pageDelayMs = static_cast<int>(pageDelayMs);
    options.throttle = static_cast<int>(throttle);

    if (parser.isSet(u"service"_s)) {
        // The name picks a folder of built-in answers: letters, digits and dashes only.
        static const QRegularExpression serviceName(u"^[a-z0-9-]{1,40}$"_s);
        const QString service = parser.value(u"service"_s);
        // CDemoSite uses these two names itself: it loads web-api at every start and reads
        // common/rate-limited.json for throttling. Capitals fail the pattern, so Late-2026 is
        // refused.
        if (!serviceName.match(service).hasMatch() || service == u"web-api"_s ||
            service == u"common"_s) {
            message = u"--service takes the name of a service's answers, e.g. late-2026"_s;
            return DemoCommand::Fail;
        }
        options.service = service;
    }
    options.refuseAll = parser.isSet(u"refuse-all"_s);
    for (const QString& variant : parser.values(u"variant"_s)) {
        static const QRegularExpression variantName(u"^[a-z0-9-]{1,40}$"_s);
        if (!variantName.match(variant).hasMatch()) {
            message = u"--variant takes the name of a variant of the set's answers"_s;
            return DemoCommand::Fail;
        }
        options.variants.append(variant);
    }
    // Has to wait until the service, the switch and the variants are read. --throttle 0 passes
    // without --service, since it asks for nothing.
    if ((options.refuseAll || options.throttle > 0 || !options.variants.isEmpty()) &&
        options.service.isEmpty()) {
        message = u"--refuse-all, --throttle and --variant go with --service"_s;
        return DemoCommand::Fail;
    }

    if (parser.isSet(u"picture-base"_s)) {
        // The base goes into JSON answers as the start of every picture address.
        static const QRegularExpression base(u"^https?://[A-Za-z0-9.-]+(:[0-9]{1,5})?$"_s);
        // The pattern has no room for a path or a closing slash, so a port followed by "/" is
        // refused.
        const QString value = parser.value(u"picture-base"_s);
        if (!base.match(value).hasMatch()) {
            message = u"--picture-base takes http:// or https://, a host and an optional port"_s;
            return DemoCommand::Fail;
        }
        options.pictureBase = value;
    }

    if (parser.isSet(u"account"_s)) {
        // The name ends up in paths, JSON and HTML unescaped, so only the
        // characters Instagram allows in user names are accepted.
        static const QRegularExpression accountName(u"^[A-Za-z0-9._]{1,30}$"_s);
        // CDemoSite::Respond relies on this pattern: without a slash in the name it can cut a path
        // at the first slash, and without a dash no account can clash with "/hphotos-". Case is
        // kept as typed.
        const QString account = parser.value(u"account"_s);
        if (!accountName.match(account).hasMatch()) {
            message = u"--account takes 1 to 30 letters, digits, dots or underscores"_s;
            return DemoCommand::Fail;
        }
        options.account = account;
    }
    options.quiet = parser.isSet(u"quiet"_s);
    options.logTimes = parser.isSet(u"log-times"_s);
    return DemoCommand::Run;
}
