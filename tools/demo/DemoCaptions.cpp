#include "DemoCaptions.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

QString LongCaption() {
    QString text;
    while (text.size() < 300) {
        text += u"一段很长很长的说明文字 a very long caption "_s;
    }
    return text;
}

} // namespace

std::optional<QString> DemoCaption(int number) {
    static const std::array<QString, 12> kNamingCaptions = {
        u"日落 / sunset?"_s,
        u"Café \"Kestrel\" ☕ at the harbour"_s,
        u"窗外的雨，桥上的灯"_s,
        QString(), // empty text
        u"同一个标题 same title"_s,
        u"同一个标题 same title"_s,
        u"a:b*c<d>e|f"_s,
        u"🌅 清晨的海边"_s,
        u"第一行\n第二行 two lines"_s,
        u"C:\\kestrel\\outside"_s,
        u"../../outside"_s,
        LongCaption(),
    };
    // The missing caption sits after the naming ones so that it does not
    // shift them when the account is small.
    constexpr int kMissingCaption = static_cast<int>(kNamingCaptions.size()) + 1;

    if (number >= 1 && number <= static_cast<int>(kNamingCaptions.size())) {
        return kNamingCaptions[static_cast<std::size_t>(number - 1)];
    }
    if (number == kMissingCaption) {
        return std::nullopt;
    }
    return number % 2 == 0 ? u"Demo picture %1"_s.arg(number) : u"演示图片 %1"_s.arg(number);
}
