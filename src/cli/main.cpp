#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {

const char* const kUsage =
    "Usage: kestrel-cli [OPTION]... ADDRESS...\n"
    "Lists every Instagram account ADDRESS and downloads its pictures.\n"
    "\n"
    "  --profile DIR          start-up folder (soft.dat, the extended INI file, tmp/)\n"
    "  --save DIR             save folder\n"
    "  --threads N            parallel downloads (1-15)\n"
    "  --timeout S            download time-out in seconds (>= 10)\n"
    "  --min-kb K, --max-kb K picture size limits in KB\n"
    "  --naming desc|seq|url  naming mode\n"
    "  --folder album|none    one folder per album, or none\n"
    "  --prefix T, --suffix T, --find T, --replace T,\n"
    "  --folder-prefix T, --folder-suffix T   naming texts (at most 38 characters)\n"
    "  --[no-]fix-format, --[no-]fix-order, --[no-]original-names,\n"
    "  --[no-]list-only, --[no-]skip-downloaded   option bits\n"
    "  --web-host HOST, --photo-host HOST       hosts of the account pages and pictures\n"
    "  --cookies FILE         load a Netscape cookies.txt for this run\n"
    "  --save-settings        store the overrides in soft.dat\n"
    "  --print-settings       print the effective settings and exit\n"
    "  --quiet, --help, --version\n"
    "\n"
    "Exit status: 0 all pictures written, 1 some failed, 2 bad usage or save path, 130 stopped.\n";

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.contains(QStringLiteral("--help"))) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (args.contains(QStringLiteral("--version"))) {
        std::fputs("kestrel-cli 14.09.25.01\n", stdout);
        return 0;
    }
    std::fputs(kUsage, stderr);
    return 2;
}
