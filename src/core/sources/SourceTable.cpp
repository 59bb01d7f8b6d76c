/*
 * Holds one constant row per source and hands out the whole table by reference, along with the
 * translated combo entries. A row's position is its source number, so rows must stay in step with
 * the SOURCE_ constants: Yupoo at 7, Taobao at 11, Instagram at 17. A row left out still compiles
 * and leaves the last entry with a null name.
 */
#include "sources/SourceTable.h"

#include <QCoreApplication>

namespace {

// Option bits as the settings block stores them: 0x02 restores the picture
// order, 0x80 takes Yupoo's large pictures.
constexpr std::uint16_t FIX_ORDER = 0x0002;
// The bits are or-ed together in a row: Yupoo's FIX_ORDER | YUPOO_LARGE is 0x0082.
constexpr std::uint16_t YUPOO_LARGE = 0x0080;

// A marker with a trailing slash must be followed by a path; the three without
// one (Sina, 1688, PConline) also match longer host names such as sina.com.cn.
constexpr std::array<ST_SOURCEINFO, SOURCE_COUNT> SOURCES = {{
    {QT_TRANSLATE_NOOP("SourceTable", "QQ空间"),
     {u"qq.com/"},
     {32781, 32782},
     0,
     -1,
     {},
     u"QQ空间"},
    {QT_TRANSLATE_NOOP("SourceTable", "百度"), {u"baidu.com/"}, {32789}, 0, -1, {}, {}},
    {QT_TRANSLATE_NOOP("SourceTable", "网易"), {u"163.com/"}, {32790}, 0, -1, {}, {}},
    {QT_TRANSLATE_NOOP("SourceTable", "人人"), {u"renren.com/"}, {32791}, 0, -1, {}, {}},
    {QT_TRANSLATE_NOOP("SourceTable", "新浪微博"),
     {u"sina.com", u"weibo.com/"},
     {32794},
     0,
     -1,
     {},
     {}},
    {"56", {u"56.com/"}, {32813}, 0, -1, {}, {}},
    {"POCO", {u"poco.cn/"}, {}, 0, -1, {}, {}},
    {QT_TRANSLATE_NOOP("SourceTable", "又拍"),
     {u"yupoo.com/"},
     {32792},
     FIX_ORDER | YUPOO_LARGE,
     -1,
     {},
     {}},
    {"51", {u"51.com/"}, {}, 0, 1, {}, {}},
    {"ZOL", {u"zol.com.cn/"}, {}, 0, -1, {}, {}},
    {"PCHome", {u"pchome.net/"}, {}, 0, -1, {}, {}},
    {QT_TRANSLATE_NOOP("SourceTable", "淘宝"),
     {u"taobao.com/", u"tmall.com/", u"1688.com"},
     {32803},
     FIX_ORDER,
     -1,
     {},
     u"淘宝"},
    {QT_TRANSLATE_NOOP("SourceTable", "美空"), {u"moko.cc/"}, {32793}, 0, -1, {}, {}},
    {QT_TRANSLATE_NOOP("SourceTable", "宝宝树"), {u"babytree.com/"}, {}, 0, -1, {}, {}},
    {QT_TRANSLATE_NOOP("SourceTable", "太平洋电脑网"), {u"pconline.com.cn"}, {}, 0, -1, {}, {}},
    {QT_TRANSLATE_NOOP("SourceTable", "虎扑"), {u"hupu.com/"}, {32815}, 0, -1, {}, {}},
    {QT_TRANSLATE_NOOP("SourceTable", "京东"), {u"jd.com/"}, {}, FIX_ORDER, -1, {}, {}},
    {"Instagram", {u"instagram.com/"}, {}, 0, -1, u"?2) ", u"Instagram"},
    {QT_TRANSLATE_NOOP("SourceTable", "花瓣"), {u"huaban.com/"}, {}, 0, -1, {}, {}},
}};

} // namespace

// The table has static storage, so the reference and the views inside it stay valid for the whole
// run.
const std::array<ST_SOURCEINFO, SOURCE_COUNT>& SourceTable() {
    return SOURCES;
}

// Translates on each call, so the list follows the translator installed at that moment. Names
// without a translation mark, such as "56" or "POCO", come back as written unless a translation
// exists.
QStringList DefaultSourceNames() {
    QStringList names;
    names.reserve(SOURCE_COUNT);
    // Table order is kept, so an entry's index in the list is its source number.
    for (const ST_SOURCEINFO& source : SOURCES)
        names.append(QCoreApplication::translate("SourceTable", source.name));
    return names;
}

// The order must match QQ_ZONE, QQ_GROUP and QQ_TENCENT_WEIBO (0, 1, 2), because the combo's index
// is used as the sub-kind.
QStringList QQSubKindNames() {
    return {QCoreApplication::translate("SourceTable", "QQ空间相册"),
            QCoreApplication::translate("SourceTable", "QQ群相册"),
            QCoreApplication::translate("SourceTable", "腾讯微博相册")};
}
