// kestrel-config-answer: writes the two answers of a remote configuration
// service from a plain description, so any static web server can serve them.
#include "AnswerDescription.h"
#include "ConfigAnswer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

QTextStream& Out() {
    static QTextStream stream(stdout);
    return stream;
}

// One stream for the whole process, made on first use. The help text is written without Qt::endl
// and leaves the buffer at the latest when this static is destroyed at exit.
QTextStream& Err() {
    static QTextStream stream(stderr);
    return stream;
}

// relativePath may hold folders, as paths from SecondAnswerPath can, so these are made first;
// mkpath also succeeds when they already exist.
bool WriteAnswer(const QDir& folder, const QString& relativePath, const QByteArray& body) {
    const QString path = folder.filePath(relativePath);
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        Err() << "cannot create the folder of " << path << Qt::endl;
        return false;
    }
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed or short
    // write leaves an existing answer as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(body) != body.size() || !file.commit()) {
        Err() << "cannot write " << path << Qt::endl;
        return false;
    }
    Out() << path << Qt::endl;
    return true;
}

// Returns the exit code: 2 when the description cannot be read, 1 when the plan has problems or a
// file cannot be written, 0 when done. A failed write stops the run, and files written before it
// stay.
int WriteAnswers(const QString& descriptionPath, const QString& outputFolder,
                 const QString& firstName) {
    ST_CONFIGANSWERPLAN plan;
    QString error;
    if (!ReadAnswerDescription(descriptionPath, plan, error)) {
        Err() << error << Qt::endl;
        return 2;
    }
    // The whole list of problems is printed before giving up, and nothing is written for a plan
    // that has one.
    const QStringList problems = CheckAnswerPlan(plan);
    for (const QString& problem : problems)
        Err() << descriptionPath << ": " << problem << Qt::endl;
    if (!problems.isEmpty())
        return 1;

    const QDir folder(outputFolder);
    if (!WriteAnswer(folder, firstName, MakeFirstAnswer(plan.furtherAddresses)))
        return 1;
    const QByteArray second = MakeSecondAnswer(plan.items, plan.sourceNames);
    QStringList written;
    for (const QString& address : plan.furtherAddresses) {
        // CheckAnswerPlan has already refused addresses without a file path, so this is not empty.
        const QString path = SecondAnswerPath(address);
        // Addresses that differ only in their host share one path, such as the same file on a
        // server and its mirror. The body is the same for each address, so one copy is enough.
        if (written.contains(path))
            continue;
        if (!WriteAnswer(folder, path, second))
            return 1;
        written.append(path);
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"kestrel-config-answer"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Writes the answers of a Kestrel configuration service from a description file:\n"
        "the first answer (the address the program's setting names) and, for each\n"
        "further address, the second answer at the path the program requests.\n"
        "See docs/remote-configuration.md."_s);
    parser.addHelpOption();
    const QCommandLineOption outOption(u"out"_s, u"Folder to write the answers into."_s,
                                       u"folder"_s, u"."_s);
    const QCommandLineOption firstOption(u"first-name"_s,
                                         u"File name of the first answer (default config.htm)."_s,
                                         u"name"_s, u"config.htm"_s);
    const QCommandLineOption encipherOption(
        u"encipher"_s, u"Print the enciphered settings value of a text and exit."_s, u"text"_s);
    parser.addOption(outOption);
    parser.addOption(firstOption);
    parser.addOption(encipherOption);
    parser.addPositionalArgument(u"description"_s, u"The answer description (INI file)."_s);
    parser.process(app);

    // Handled before the argument count is checked, as enciphering a text needs no description.
    if (parser.isSet(encipherOption)) {
        Out() << EncipherSetting(parser.value(encipherOption)) << Qt::endl;
        return 0;
    }
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != 1) {
        Err() << parser.helpText();
        return 2;
    }
    const QString firstName = parser.value(firstOption);
    // The name is joined to the output folder, so a slash or a dot name, which would not name a
    // file directly in it, is refused.
    if (firstName.isEmpty() || firstName.contains(u'/') || firstName == u".." ||
        firstName == u".") {
        Err() << "--first-name takes a plain file name" << Qt::endl;
        return 2;
    }
    return WriteAnswers(arguments.first(), parser.value(outOption), firstName);
}
