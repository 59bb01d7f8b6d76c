#include "DialogsTestSupport.h"
#include "dialogs/DlgDownSet.h"
#include "dialogs/DlgSaveSet.h"
#include "dialogs/NamingHelpText.h"

#include "ScopedEnglishInterface.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstring>

using namespace Qt::StringLiterals;
using dialogtest::Child;
using dialogtest::LabelOf;

namespace {

// Compares the numbers one by one, so it serves both to prove a store and to prove that a refusal
// changed nothing.
bool SameDown(const DownSettings& a, const DownSettings& b) {
    return a.minSizeKB == b.minSizeKB && a.maxSizeKB == b.maxSizeKB && a.threads == b.threads &&
           a.timeoutSec == b.timeoutSec;
}

// A dialog under test whose message boxes are recorded instead of shown.
template <typename Dialog, typename Settings> struct Harness {
    // The dialog keeps working on the caller's settings, so they must outlive the harness. The
    // lambda captures this, so the harness must stay at the address where it was built. Both
    // members exist by the time this body runs, whatever their order below.
    explicit Harness(Settings& settings) : dialog(settings) {
        dialog.SetMessageFunc([this](QWidget*, const QString& text) { messages.append(text); });
        dialog.show();
    }
    QLineEdit* Edit(const char* name) const { return Child<QLineEdit>(dialog, name); }
    QRadioButton* Radio(const char* name) const { return Child<QRadioButton>(dialog, name); }
    void Confirm() { Child<QPushButton>(dialog, "button1023")->click(); }
    // Both conditions are needed: a cancelled dialog is hidden too, and only the result tells the
    // two apart.
    bool Accepted() const { return !dialog.isVisible() && dialog.result() == QDialog::Accepted; }

    Dialog dialog;
    QStringList messages;
};

using DownHarness = Harness<CDlgDownSet, DownSettings>;
using SaveHarness = Harness<CDlgSaveSet, SaveSettings>;

TEST(DownSetDialog, ShowsEachNumberInItsLabelledEdit) {
    // The order is minimum, maximum, threads, time-out. Four different numbers make a swapped pair
    // of edits visible: threads, 3, must turn up in edit1002 and the minimum, 1, in edit1000.
    DownSettings settings{1, 2, 3, 40};
    const DownHarness h(settings);
    EXPECT_EQ(h.dialog.windowTitle(), QStringLiteral("设置"));
    const struct {
        const char* edit;
        const char* label;
        const char* text;
    } rows[] = {{"edit1002", "线程数(1~15)：", "3"},
                {"edit1003", "超时(S, >=10)：", "40"},
                {"edit1000", "图片最小值(K)：", "1"},
                {"edit1001", "图片最大值(K)：", "2"}};
    for (const auto& row : rows) {
        const QLineEdit* edit = h.Edit(row.edit);
        ASSERT_NE(edit, nullptr) << row.edit;
        EXPECT_EQ(edit->text(), QLatin1String(row.text)) << row.edit;
        EXPECT_EQ(LabelOf(h.dialog, edit), QString::fromUtf8(row.label)) << row.edit;
    }
    EXPECT_EQ(Child<QPushButton>(h.dialog, "button1023")->text(), QStringLiteral("确 定"));
}

struct DownCase {
    const char* threads;
    const char* timeout;
    const char* minKB;
    const char* maxKB;
    DownSettings stored; // min, max, threads, time-out; when accepted
    const char* refusal; // the message; nullptr when accepted
};

class DownSetChecks : public ::testing::TestWithParam<DownCase> {};

TEST_P(DownSetChecks, StoresCheckedNumbersOrNamesTheFieldAndItsRange) {
    const DownCase& c = GetParam();
    const DownSettings before{7, 8, 5, 30};
    DownSettings settings = before;
    DownHarness h(settings);
    h.Edit("edit1002")->setText(QString::fromUtf8(c.threads));
    h.Edit("edit1003")->setText(QString::fromUtf8(c.timeout));
    h.Edit("edit1000")->setText(QString::fromUtf8(c.minKB));
    h.Edit("edit1001")->setText(QString::fromUtf8(c.maxKB));
    h.Confirm();
    if (c.refusal == nullptr) {
        EXPECT_TRUE(h.Accepted());
        EXPECT_TRUE(h.messages.isEmpty());
        EXPECT_TRUE(SameDown(settings, c.stored));
    } else {
        EXPECT_TRUE(h.dialog.isVisible()) << "the dialog stays open";
        EXPECT_EQ(h.messages, QStringList{QString::fromUtf8(c.refusal)});
        EXPECT_TRUE(SameDown(settings, before));
    }
}

// The stored fields hold 16 bits: a number past them is refused, never wrapped.
INSTANTIATE_TEST_SUITE_P(
    Cases, DownSetChecks,
    ::testing::Values(
        DownCase{"15", "10", "0", "0", {0, 0, 15, 10}, nullptr},
        DownCase{"1", "10", "0", "0", {0, 0, 1, 10}, nullptr},
        DownCase{"5", " 65535 ", "500", "+65535", {500, 65535, 5, 65535}, nullptr},
        DownCase{"0", "30", "0", "0", {}, "参数错误：线程数 须是 1~15 之间的整数，不能是“0”"},
        DownCase{"16", "30", "0", "0", {}, "参数错误：线程数 须是 1~15 之间的整数，不能是“16”"},
        DownCase{"", "30", "0", "0", {}, "参数错误：线程数 须是 1~15 之间的整数，不能是“”"},
        DownCase{"5", "9", "0", "0", {}, "参数错误：超时(S) 须是 10~65535 之间的整数，不能是“9”"},
        DownCase{"5", "-1", "0", "0", {}, "参数错误：超时(S) 须是 10~65535 之间的整数，不能是“-1”"},
        DownCase{"5",
                 "65546",
                 "0",
                 "0",
                 {},
                 "参数错误：超时(S) 须是 10~65535 之间的整数，不能是“65546”"},
        DownCase{"5",
                 "30",
                 "65560",
                 "0",
                 {},
                 "参数错误：图片最小值(K) 须是 0~65535 之间的整数，不能是“65560”"},
        DownCase{"5",
                 "30",
                 "abc",
                 "0",
                 {},
                 "参数错误：图片最小值(K) 须是 0~65535 之间的整数，不能是“abc”"},
        DownCase{"5",
                 "30",
                 "0",
                 "70000",
                 {},
                 "参数错误：图片最大值(K) 须是 0~65535 之间的整数，不能是“70000”"},
        DownCase{"5",
                 "30",
                 "0",
                 "12k",
                 {},
                 "参数错误：图片最大值(K) 须是 0~65535 之间的整数，不能是“12k”"}));

TEST(DownSetDialog, AFixedRefusalCanBeCorrectedInTheSameDialog) {
    DownSettings settings{0, 0, 5, 30};
    DownHarness h(settings);
    h.Edit("edit1002")->setText(QStringLiteral("99"));
    h.Confirm();
    h.Edit("edit1002")->setText(QStringLiteral("12"));
    h.Confirm();
    EXPECT_TRUE(h.Accepted());
    EXPECT_EQ(settings.threads, 12);
    // One message in total: the refused 99 gave it, and the corrected 12 added none.
    EXPECT_EQ(h.messages.size(), 1);
}

// Gives the text fields different contents, so that a mix-up between two of them shows. The braces
// zero whatever is not set here, and the option word gets a recognisable pattern for the check
// that the dialog leaves it alone.
SaveSettings SampleNaming() {
    SaveSettings s{};
    SetFixedText(s.prefix, QStringLiteral("p1"));
    SetFixedText(s.suffix, QStringLiteral("s2"));
    SetFixedText(s.findList, QStringLiteral("f3"));
    SetFixedText(s.replaceList, QStringLiteral("r4"));
    SetFixedText(s.folderPrefix, QStringLiteral("fp5"));
    SetFixedText(s.folderSuffix, QStringLiteral("fs6"));
    s.options = 0x1234;
    s.namingMode = 1;
    s.folderMode = 0;
    return s;
}

TEST(SaveSetDialog, ShowsEachTextInItsEditAndTicksTheStoredModes) {
    SaveSettings settings = SampleNaming();
    const SaveHarness h(settings);
    const struct {
        const char* edit;
        const char* text;
        const char* label;
    } rows[] = {{"edit1000", "p1", "前缀"},  {"edit1001", "s2", "后缀"},
                {"edit1021", "f3", ""},      {"edit1022", "r4", "替换为"},
                {"edit1002", "fp5", "前缀"}, {"edit1003", "fs6", "后缀"}};
    // The empty label expected for edit1021 means that no label with text has that edit as its
    // buddy; LabelOf returns an empty string when it finds none.
    for (const auto& row : rows) {
        const QLineEdit* edit = h.Edit(row.edit);
        ASSERT_NE(edit, nullptr) << row.edit;
        EXPECT_EQ(edit->text(), QLatin1String(row.text)) << row.edit;
        EXPECT_EQ(LabelOf(h.dialog, edit), QString::fromUtf8(row.label)) << row.edit;
    }
    const struct {
        const char* radio;
        const char* text;
        bool checked;
    } radios[] = {{"radio1016", "描述", false},
                  {"radio1017", "序号", true},
                  {"radio1018", "网址", false},
                  {"radio1019", "相册名", true},
                  {"radio1020", "无", false}};
    // Naming modes 0, 1 and 2 belong to radio1016 to radio1018, folder modes 0 and 1 to radio1019
    // and radio1020. The sample's modes 1 and 0 therefore tick radio1017 and radio1019, one button
    // in each group.
    for (const auto& r : radios) {
        const QRadioButton* radio = h.Radio(r.radio);
        ASSERT_NE(radio, nullptr) << r.radio;
        EXPECT_EQ(radio->text(), QString::fromUtf8(r.text)) << r.radio;
        EXPECT_EQ(radio->isChecked(), r.checked) << r.radio;
    }
    const QStringList groups = [&] {
        QStringList titles;
        for (const QGroupBox* box : h.dialog.findChildren<QGroupBox*>())
            titles.append(box->title());
        return titles;
    }();
    // The lists are compared in order, so the file name group must also come before the folder
    // group among the dialog's children.
    EXPECT_EQ(groups, (QStringList{QStringLiteral("文件名"), QStringLiteral("相册路径(相册名)")}));
}

TEST(SaveSetDialog, StoresTextsCutTo38AndTheTickedModes) {
    SaveSettings settings = SampleNaming();
    SaveHarness h(settings);
    // Twenty times two characters plus five makes 45. The cut at 38 keeps nineteen of the pairs
    // and drops the last pair and the Latin letters.
    const QString longPrefix = QStringLiteral("前缀").repeated(20) + QStringLiteral("abcde"); // 45
    ASSERT_EQ(longPrefix.size(), 45);
    h.Edit("edit1000")->setText(longPrefix);
    // Some fields are changed and others left alone, so the checks below cover new text, untouched
    // text and, with the folder suffix, a text cleared to nothing.
    h.Edit("edit1021")->setText(QStringLiteral("find"));
    h.Edit("edit1003")->setText(QString());
    h.Radio("radio1018")->click(); // 网址
    h.Radio("radio1020")->click(); // 无
    h.Confirm();

    ASSERT_TRUE(h.Accepted());
    EXPECT_EQ(FixedText(settings.prefix), longPrefix.left(38));
    EXPECT_EQ(FixedText(settings.suffix), QStringLiteral("s2"));
    EXPECT_EQ(FixedText(settings.findList), QStringLiteral("find"));
    EXPECT_EQ(FixedText(settings.replaceList), QStringLiteral("r4"));
    EXPECT_EQ(FixedText(settings.folderPrefix), QStringLiteral("fp5"));
    EXPECT_EQ(FixedText(settings.folderSuffix), QString());
    EXPECT_EQ(settings.namingMode, 2);
    EXPECT_EQ(settings.folderMode, 1);
    EXPECT_EQ(settings.options, 0x1234) << "the option word is not the dialog's";
}

TEST(SaveSetDialog, DamagedFolderModeMustBeChosenBeforeAnythingIsStored) {
    SaveSettings settings = SampleNaming();
    // No radio button stands for 7, so the folder group opens with nothing ticked and a confirm
    // has no mode to store.
    settings.folderMode = 7;
    SaveHarness h(settings);
    EXPECT_FALSE(h.Radio("radio1019")->isChecked());
    EXPECT_FALSE(h.Radio("radio1020")->isChecked());
    h.Edit("edit1000")->setText(QStringLiteral("new"));
    h.Confirm();

    EXPECT_TRUE(h.dialog.isVisible());
    ASSERT_EQ(h.messages.size(), 1);
    // Only the two valid mode numbers are looked for, so the wording around them can change
    // without breaking the test.
    EXPECT_TRUE(h.messages[0].contains(QLatin1String("0")) &&
                h.messages[0].contains(QLatin1String("1")));
    // The prefix was already edited to "new", yet the old text remains: the mode is checked before
    // the first field is written.
    EXPECT_EQ(FixedText(settings.prefix), QStringLiteral("p1"));
    EXPECT_EQ(settings.folderMode, 7);

    // Ticking a mode is enough to go on, and the prefix typed before the refusal is still in its
    // edit and gets stored now.
    h.Radio("radio1019")->click();
    h.Confirm();
    EXPECT_TRUE(h.Accepted());
    EXPECT_EQ(FixedText(settings.prefix), QStringLiteral("new"));
    EXPECT_EQ(settings.folderMode, 0);
}

TEST(SaveSetDialog, HelpLinkShowsTheEscapeCodeExplanation) {
    SaveSettings settings = SampleNaming();
    SaveHarness h(settings);
    QLabel* link = Child<QLabel>(h.dialog, "link1010");
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->text().contains(QStringLiteral(">前后缀说明</a>")));
    // The signal is emitted by hand in place of a mouse click on the link, which would need the
    // link's position inside the label.
    emit link->linkActivated(QStringLiteral("help"));

    const char expected[] =
        "设置前后缀，可以在图片本来的文件名前后加上指定的字符\n"
        "如：图片本来的文件名为：mirdo.jpg，如果前缀为空，后缀为_com\n"
        "则最后图片名将变为mirdo_com.jpg\n"
        "如果前缀为www_，后缀为_com\n"
        "则最后图片名将变为www_mirdo_com.jpg\n"
        "相册名那里前后缀一样\n"
        "同时，支持转义字符，当前后缀中含有转义字符时，程序会将转义字符转换为转义字符所表示的字符串"
        "\n"
        "转义字符如下（问号为英文的问号，相册名的转义字符只支持?1,?3,?9）：\n"
        "?1:相册名称\n?2:图片在相册中的序号\n?3:相册在列表中的序号(格式为：1,2,3...)\n"
        "?4:未定义\n?5:未定义\n?6:选中的相册数\n?7:总共的相册数(选中的+未选中的)\n"
        "?9:相册在列表中的序号(格式为：0001,0002,0003...)";
    ASSERT_EQ(h.messages.size(), 1);
    // Compared as UTF-8 bytes, so a changed character, space or line break in the help text fails.
    EXPECT_EQ(h.messages[0].toUtf8(), QByteArray(expected));
    EXPECT_TRUE(h.dialog.isVisible());
}

TEST(SettingsDialogsInEnglish, LabelsButtonsAndMessagesAreEnglish) {
    const testsupport::CScopedEnglishInterface english;
    ASSERT_TRUE(english.Installed());
    DownSettings down{0, 0, 5, 30};
    DownHarness downSet(down);
    SaveSettings naming = SampleNaming();
    SaveHarness saveSet(naming);
    const struct {
        const QWidget* control;
        QString text;
    } shown[] = {
        {downSet.Edit("edit1002"), u"Threads (1~15):"_s},
        {downSet.Edit("edit1003"), u"Timeout (s, >=10):"_s},
        {downSet.Edit("edit1000"), u"Min. picture size (KB):"_s},
        {downSet.Edit("edit1001"), u"Max. picture size (KB):"_s},
        {Child<QPushButton>(downSet.dialog, "button1023"), u"OK"_s},
        {downSet.dialog.findChild<QGroupBox*>(), u"Download settings"_s},
        {saveSet.Edit("edit1022"), u"Replace with"_s},
        {saveSet.Radio("radio1016"), u"Caption"_s},
        {saveSet.Radio("radio1020"), u"None"_s},
    };
    for (const auto& item : shown) {
        ASSERT_NE(item.control, nullptr) << item.text.toStdString();
        QString text = LabelOf(*item.control->window(), item.control);
        if (const auto* button = qobject_cast<const QAbstractButton*>(item.control))
            text = button->text();
        else if (const auto* group = qobject_cast<const QGroupBox*>(item.control))
            text = group->title();
        EXPECT_EQ(text, item.text);
    }
    EXPECT_EQ(downSet.dialog.windowTitle(), u"Settings"_s);

    downSet.Edit("edit1002")->setText(u"99"_s);
    downSet.Confirm();
    EXPECT_EQ(
        downSet.messages,
        QStringList{u"Invalid settings: Threads must be a whole number from 1 to 15, not “99”"_s});
}

TEST(SettingsDialogsInEnglish, TheNamingHelpKeepsEveryEscapeCode) {
    // The codes are what the user types into the prefixes: a translation that
    // lost or changed one would teach a code the program does not know.
    const auto codesOf = [](const QString& text) {
        // Collects a question mark followed by one digit. Sorting and removing duplicates leaves a
        // plain set, since the text names some codes twice, such as ?1, and a translation may
        // mention them in another order.
        QStringList codes;
        for (const QRegularExpressionMatch& match :
             QRegularExpression(u"\\?\\d"_s).globalMatch(text))
            codes.append(match.captured());
        codes.sort();
        codes.removeDuplicates();
        return codes;
    };
    // Must be read before the English interface is installed, or the test would compare the
    // translation with itself.
    const QStringList chinese = codesOf(NamingHelpText());
    const testsupport::CScopedEnglishInterface english;
    ASSERT_TRUE(english.Installed());
    const QString help = NamingHelpText();
    EXPECT_TRUE(help.startsWith(u"A prefix and a suffix"_s)) << help.toStdString();
    EXPECT_EQ(codesOf(help), chinese);
    // The codes are ?1 to ?7 and ?9. The fixed count also keeps two empty lists from passing as
    // equal.
    EXPECT_EQ(chinese.size(), 8);
}

} // namespace
