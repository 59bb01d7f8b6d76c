#include "WindowPlacement.h"

#include "settings/ExtendedSettings.h"
#include "settings/Ini.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

const QString kSection = u"界面"_s;
const QString kPlaceKey = u"窗口位置"_s;       // "x,y,width,height"
const QString kMaximizedKey = u"窗口最大化"_s; // 1 or 0

constexpr int kLeastSide = 100; // anything smaller is no window a user left behind
constexpr int kGrip = 40;       // how much of the top edge must lie on a screen to grab it

std::optional<QRect> ParseRect(const QString& text) {
    const QStringList parts = text.split(u',');
    if (parts.size() != 4)
        return std::nullopt;
    int numbers[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        // A part that is no whole number, such as "1.5" or an empty one, rejects the whole text.
        numbers[i] = parts.at(i).trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    const QRect rect(numbers[0], numbers[1], numbers[2], numbers[3]);
    // Only the size is checked here: negative positions are valid, as on a screen to the left of
    // the primary one.
    if (rect.width() < kLeastSide || rect.height() < kLeastSide)
        return std::nullopt;
    return rect;
}

bool TopEdgeOnAScreen(const QRect& rect) {
    const QRect grip(rect.left(), rect.top(), rect.width(), 1);
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect shared = screen->availableGeometry().intersected(grip);
        // Each screen is judged alone, so 25 pixels on one and 25 on the next do not add up to the
        // 40 needed. The min() lets a window narrower than 40 pass when its whole width is
        // visible.
        if (shared.width() >= std::min(kGrip, rect.width()))
            return true;
    }
    return false;
}

} // namespace

std::optional<ST_WINDOWPLACEMENT> ReadWindowPlacement(const QString& startupFolder) {
    const CIni ini(ExtendedSettingsFilePath(startupFolder));
    const std::optional<QRect> normal = ParseRect(ini.GetText(kSection, kPlaceKey));
    if (!normal)
        return std::nullopt;
    // A stored place without a flag counts as not maximized.
    return ST_WINDOWPLACEMENT{*normal, ini.GetInteger(kSection, kMaximizedKey, 0) != 0};
}

bool WriteWindowPlacement(const QString& startupFolder, const ST_WINDOWPLACEMENT& placement) {
    const QRect& r = placement.normal;
    const QString place = u"%1,%2,%3,%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    // The && skips the flag when the place could not be written.
    return WriteExtendedSetting(startupFolder, kSection, kPlaceKey, place) &&
           WriteExtendedSetting(startupFolder, kSection, kMaximizedKey,
                                placement.maximized ? u"1"_s : u"0"_s);
}

ST_WINDOWPLACEMENT PlacementOf(const QWidget& window) {
    if (!window.isMaximized() || !window.normalGeometry().isValid())
        return {QRect(window.pos(), window.size()), window.isMaximized()};
    // The normal area is the window's own: its frame's corner lies the frame's
    // width above and left of it.
    const QRect normal = window.normalGeometry();
    return {QRect(normal.topLeft() - (window.geometry().topLeft() - window.pos()), normal.size()),
            true};
}

void ApplyPlacement(QWidget& window, const ST_WINDOWPLACEMENT& placement) {
    const QSize size = placement.normal.size().expandedTo(window.minimumSize());
    window.resize(size);
    if (TopEdgeOnAScreen(placement.normal))
        window.move(placement.normal.topLeft());
    if (placement.maximized)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}
