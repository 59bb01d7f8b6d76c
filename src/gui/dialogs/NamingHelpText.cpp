/*
 * Returns the help on name prefixes and suffixes as one translatable string.
 */
#include "dialogs/NamingHelpText.h"

#include <QCoreApplication>

// The adjacent literals join into one source text, and translations are looked up by that whole
// text. Changing a single character here leaves an existing translation unmatched, and the Chinese
// text is shown until the translation is updated.
QString NamingHelpText() {
    // The escape codes themselves ("?1" ...) are what the user types: every
    // translation keeps them as they stand.
    return QCoreApplication::translate(
        "NamingHelpText", "设置前后缀，可以在图片本来的文件名前后加上指定的字符\n"
                          "如：图片本来的文件名为：mirdo.jpg，如果前缀为空，后缀为_com\n"
                          "则最后图片名将变为mirdo_com.jpg\n"
                          "如果前缀为www_，后缀为_com\n"
                          "则最后图片名将变为www_mirdo_com.jpg\n"
                          "相册名那里前后缀一样\n"
                          "同时，支持转义字符，当前后缀中含有转义字符时，"
                          "程序会将转义字符转换为转义字符所表示的字符串\n"
                          "转义字符如下（问号为英文的问号，相册名的转义字符只支持?1,?3,?9）：\n"
                          "?1:相册名称\n"
                          "?2:图片在相册中的序号\n"
                          "?3:相册在列表中的序号(格式为：1,2,3...)\n"
                          "?4:未定义\n"
                          "?5:未定义\n"
                          "?6:选中的相册数\n"
                          "?7:总共的相册数(选中的+未选中的)\n"
                          "?9:相册在列表中的序号(格式为：0001,0002,0003...)");
}
