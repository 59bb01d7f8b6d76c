/*
 * Edits one SaveSettings block: texts for file and folder names, plus a naming mode and a folder
 * mode chosen by radio buttons. The constructor builds two groups whose controls start with the
 * stored values. OnConfirm checks the folder mode first and only then writes the whole block, so a
 * refusal or a closed dialog leaves it as it was.
 */
#include "dialogs/DlgSaveSet.h"

#include "app/ParameterCheck.h"
#include "dialogs/NamingHelpText.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The folder mode has two choices; anything else in the settings means a
// damaged file, and the user must pick one before the dialog can close.
constexpr int FOLDER_MODE_COUNT = 2;

// Uses the dialog's tr, so this free function's text is looked up in the dialog's translation
// context. With two folder modes the caller passes 0 and 1.
QString RangeMessage(int low, int high) {
    return CDlgSaveSet::tr("请输入一个介于 %1 和 %2 之间的整数。").arg(low).arg(high);
}
} // namespace

CDlgSaveSet::CDlgSaveSet(SaveSettings& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings) {
    setWindowTitle(tr("设置"));

    auto* help = new QLabel(tr("<a href=\"help\">前后缀说明</a>"), this);
    help->setObjectName(QStringLiteral("link1010"));
    help->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // A QLabel does not open links itself unless told to, so the target "help" is no real address:
    // activating it just calls OnHelpLink.
    connect(help, &QLabel::linkActivated, this, &CDlgSaveSet::OnHelpLink);

    auto* confirm = new QPushButton(tr("确 定"), this);
    confirm->setObjectName(QStringLiteral("button1023"));
    confirm->setDefault(true);
    connect(confirm, &QPushButton::clicked, this, &CDlgSaveSet::OnConfirm);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(help);
    bottom->addStretch();
    bottom->addWidget(confirm);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CreateFileNameGroup());
    layout->addWidget(CreateFolderGroup());
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Each caption and its edit take two columns, so the pairs start at columns 0 and 2 and the grid
// is four columns wide.
QWidget* CDlgSaveSet::CreateFileNameGroup() {
    auto* group = new QGroupBox(tr("文件名"), this);
    auto* grid = new QGridLayout(group);
    m_prefix = AddTextEdit(grid, 0, 0, tr("前缀"), 1000, FixedText(m_settings.prefix));
    m_suffix = AddTextEdit(grid, 0, 2, tr("后缀"), 1001, FixedText(m_settings.suffix));
    // The find list has no label of its own: "替换为" reads across both edits.
    m_findList = AddTextEdit(grid, 1, 0, QString(), 1021, FixedText(m_settings.findList));
    m_replaceList = AddTextEdit(grid, 1, 2, tr("替换为"), 1022, FixedText(m_settings.replaceList));
    // The three buttons get the names radio1016 to radio1018, but the group knows them as 0, 1 and
    // 2, the values kept in namingMode.
    m_namingMode =
        AddRadioRow(grid, 2, {tr("描述"), tr("序号"), tr("网址")}, 1016, m_settings.namingMode);
    return group;
}

QWidget* CDlgSaveSet::CreateFolderGroup() {
    auto* group = new QGroupBox(tr("相册路径(相册名)"), this);
    auto* grid = new QGridLayout(group);
    m_folderPrefix = AddTextEdit(grid, 0, 0, tr("前缀"), 1002, FixedText(m_settings.folderPrefix));
    m_folderSuffix = AddTextEdit(grid, 0, 2, tr("后缀"), 1003, FixedText(m_settings.folderSuffix));
    m_folderMode = AddRadioRow(grid, 1, {tr("相册名"), tr("无")}, 1019, m_settings.folderMode);
    return group;
}

// The column given is the caption's, and the edit goes one to the right even when there is no
// caption. The find list, placed at column 0 without a label, thus still lines up with the prefix
// edit in column 1.
QLineEdit* CDlgSaveSet::AddTextEdit(QGridLayout* grid, int row, int column, const QString& label,
                                    int id, const QString& text) {
    auto* edit = new QLineEdit(text, this);
    edit->setObjectName(QStringLiteral("edit%1").arg(id));
    if (!label.isEmpty()) {
        auto* caption = new QLabel(label, this);
        caption->setBuddy(edit);
        grid->addWidget(caption, row, column, Qt::AlignRight);
    }
    grid->addWidget(edit, row, column + 1);
    return edit;
}

// A button's id in the group is its position in texts, and that number is what the settings store.
// Reordering the texts would therefore change the meaning of saved settings; a new choice belongs
// at the end.
QButtonGroup* CDlgSaveSet::AddRadioRow(QGridLayout* grid, int row, const QStringList& texts,
                                       int firstId, int checkedIndex) {
    auto* buttons = new QButtonGroup(this);
    auto* line = new QHBoxLayout;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        auto* radio = new QRadioButton(texts[i], this);
        const int index = static_cast<int>(i);
        radio->setObjectName(QStringLiteral("radio%1").arg(firstId + index));
        radio->setChecked(index == checkedIndex); // a stored value without a button ticks none
        buttons->addButton(radio, index);
        line->addWidget(radio);
    }
    line->addStretch();
    // Spans the four columns taken by the two caption and edit pairs above.
    grid->addLayout(line, row, 0, 1, 4);
    return buttons;
}

void CDlgSaveSet::OnConfirm() {
    const int namingMode = m_namingMode->checkedId(); // -1 when none is ticked
    const int folderMode = m_folderMode->checkedId();
    // Comes before any field is written. It also catches -1, the result when the stored mode
    // matched no button and the user ticked none.
    if (folderMode < 0 || folderMode >= FOLDER_MODE_COUNT) {
        m_showMessage(this, RangeMessage(0, FOLDER_MODE_COUNT - 1));
        return;
    }
    // The generic field parameter lets one lambda serve all six texts. Each is cut to
    // NAMING_TEXT_MAX UTF-16 units before it is stored, without a message to the user.
    const auto store = [](auto& field, const QLineEdit* edit) {
        SetFixedText(field, edit->text().left(NAMING_TEXT_MAX));
    };
    store(m_settings.prefix, m_prefix);
    store(m_settings.suffix, m_suffix);
    store(m_settings.findList, m_findList);
    store(m_settings.replaceList, m_replaceList);
    store(m_settings.folderPrefix, m_folderPrefix);
    store(m_settings.folderSuffix, m_folderSuffix);
    // Unlike the folder mode, the naming mode may stay unticked: -1 & 0xFF is stored as 255, which
    // matches no button, so the row shows up unticked again next time.
    m_settings.namingMode = static_cast<std::uint8_t>(namingMode & 0xFF);
    // The check above left only 0 or 1, so the cast loses nothing.
    m_settings.folderMode = static_cast<std::uint8_t>(folderMode);
    accept();
}

// Goes through the same function as the error message, so a replacement set with SetMessageFunc
// receives the help text too.
void CDlgSaveSet::OnHelpLink() {
    m_showMessage(this, NamingHelpText());
}
