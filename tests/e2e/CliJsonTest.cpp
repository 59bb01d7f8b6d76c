// kestrel-cli --json: a script follows every album and picture on standard
// output, one JSON object a line, with nothing else there; the progress on a
// pipe stays a few lines however fast the pictures come.
#include "CliFixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

using mediapage::Picture;
using testsupport::HttpReply;
using namespace Qt::StringLiterals;

namespace e2e {
namespace {

class CliJsonTest : public CliTest {
protected:
    // Every line of standard output as an object; a line that is none fails the case.
    static QList<QJsonObject> Events(const ST_CLIRESULT& result) {
        QList<QJsonObject> events;
        const QList<QByteArray> lines = result.out.split('\n');
        EXPECT_TRUE(result.out.endsWith('\n')) << result.Out().toStdString();
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson(lines.at(i), &error);
            EXPECT_TRUE(error.error == QJsonParseError::NoError && document.isObject())
                << lines.at(i).toStdString();
            events.append(document.object());
        }
        return events;
    }
    static QList<QJsonObject> Of(const QList<QJsonObject>& events, const QString& name) {
        QList<QJsonObject> found;
        for (const QJsonObject& event : events) {
            if (event.value(u"event"_s).toString() == name)
                found.append(event);
        }
        return found;
    }
    // "file outcome" of every picture event, sorted (the workers end in any order).
    static QStringList Outcomes(const QList<QJsonObject>& events) {
        QStringList outcomes;
        for (const QJsonObject& picture : Of(events, u"picture"_s))
            outcomes.append(QFileInfo(picture.value(u"file"_s).toString()).fileName() + u' ' +
                            picture.value(u"outcome"_s).toString());
        outcomes.sort();
        return outcomes;
    }
};

TEST_F(CliJsonTest, EveryAlbumAndPictureIsALineOfJsonAndNothingElseIsOnStandardOutput) {
    ServeAccount({Picture(u"401_1"_s, u"One"_s), Picture(u"402_1"_s, u"Two"_s),
                  Picture(u"403_1"_s, u"Three"_s)});
    ServePicture(u"402_1"_s, HttpReply::Text("gone", 404));
    const QStringList options = {u"--json"_s, u"--prefix"_s, QString()};

    const ST_CLIRESULT first = Run(options);
    EXPECT_EQ(first.exitCode, 1) << first.Err().toStdString();
    const QList<QJsonObject> events = Events(first);
    ASSERT_GE(events.size(), 6) << first.Out().toStdString();
    EXPECT_EQ(events.first().value(u"event"_s).toString(), u"album-started"_s);
    EXPECT_EQ(events.first().value(u"address"_s).toString(), u"http://"_s + host + u"/acct"_s);
    EXPECT_EQ(events.first().value(u"kind"_s).toString(), u"account"_s);
    EXPECT_EQ(QDir(events.first().value(u"folder"_s).toString()), QDir(AlbumFolder()));
    EXPECT_EQ(Outcomes(events),
              (QStringList{u"One.jpg written"_s, u"Three.jpg written"_s, u"Two.jpg failed"_s}));
    for (const QJsonObject& picture : Of(events, u"picture"_s)) {
        EXPECT_FALSE(picture.value(u"mediaId"_s).toString().isEmpty() &&
                     picture.value(u"postCode"_s).toString().isEmpty())
            << first.Out().toStdString();
        if (picture.value(u"outcome"_s).toString() == u"written"_s)
            EXPECT_EQ(picture.value(u"bytes"_s).toInteger(), 6000);
        else
            EXPECT_FALSE(picture.value(u"reason"_s).toString().isEmpty());
    }
    const QList<QJsonObject> ended = Of(events, u"album-ended"_s);
    ASSERT_EQ(ended.size(), 1);
    EXPECT_EQ(ended.first().value(u"outcome"_s).toString(), u"complete"_s);
    const QJsonObject summary = events.last();
    EXPECT_EQ(summary.value(u"event"_s).toString(), u"summary"_s);
    EXPECT_EQ(summary.value(u"written"_s).toInt(), 2);
    EXPECT_EQ(summary.value(u"failed"_s).toInt(), 1);
    EXPECT_EQ(summary.value(u"exitCode"_s).toInt(), 1);
    // The human summary stays on standard error.
    EXPECT_TRUE(first.Err().contains(u"已下载 2 张，失败 1 张"_s)) << first.Err().toStdString();

    // Again, the failing picture now there: the others were had already.
    ServePicture(u"402_1"_s, PictureReply(u"402_1"_s));
    const ST_CLIRESULT again = Run(options);
    EXPECT_EQ(again.exitCode, 0) << again.Err().toStdString();
    const QList<QJsonObject> second = Events(again);
    EXPECT_EQ(Outcomes(second), (QStringList{u"One.jpg already-had"_s, u"Three.jpg already-had"_s,
                                             u"Two.jpg written"_s}));
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(second.last().value(u"alreadyHad"_s).toInt(), 2);
    EXPECT_EQ(second.last().value(u"exitCode"_s).toInt(), 0);
}

TEST_F(CliJsonTest, JsonWithAnotherUseOfStandardOutputIsAUsageError) {
    const ST_CLIRESULT result = Run({u"--json"_s, u"--print-settings"_s}, {});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.out.isEmpty());
}

// Without --json, a fast run's progress on a pipe is a few lines, not one a picture.
TEST_F(CliJsonTest, APipedRunPrintsAFewProgressLinesNotOneAPicture) {
    QList<mediapage::ST_ITEM> items;
    for (int i = 0; i < 60; ++i)
        items.append(Picture(u"5%1_1"_s.arg(i, 2, 10, QChar(u'0')), u"P%1"_s.arg(i)));
    ServeAccount(items);
    QStringList args = Args({});
    args.removeAll(u"--quiet"_s);

    const ST_CLIRESULT result = RunCli(args);

    EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();
    EXPECT_TRUE(result.out.isEmpty());
    const qsizetype progressLines = result.Err().count(QRegularExpression(u"(^|\n)已下载\\d+/"_s));
    EXPECT_GE(progressLines, 1) << result.Err().toStdString();
    EXPECT_LT(progressLines, 20) << result.Err().toStdString();
}

} // namespace
} // namespace e2e
