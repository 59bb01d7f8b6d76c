/*
 * Turns typed text into a source selection and a window layout without touching a control.
 * RecognizeAddress matches the text against SourceTable, lets ChangeSource build the layout for
 * the result, and then refines the QQ sub-kind from the host name.
 */
#include "sources/SourceRecognition.h"

namespace {

// A marker at the very start of the text does not count: an address always
// has its scheme before the domain.
bool OccursAfterStart(const QString& text, std::u16string_view marker) {
    return text.indexOf(ToStringView(marker)) > 0;
}

} // namespace

SourceKind MatchSourceMarker(const QString& text) {
    const auto& sources = SourceTable();
    for (SourceKind kind = 0; kind < SOURCE_COUNT; ++kind) {
        for (std::u16string_view marker : sources[static_cast<std::size_t>(kind)].markers) {
            if (!marker.empty() && OccursAfterStart(text, marker))
                return kind;
        }
    }
    return -1;
}

int MatchQQSubKind(const QString& text) {
    if (OccursAfterStart(text, TENCENT_WEIBO_HOST))
        return QQ_TENCENT_WEIBO;
    if (OccursAfterStart(text, QQ_GROUP_HOST))
        return QQ_GROUP;
    return QQ_ZONE;
}

// The sub-kind combo follows the selection, while the three menu flags follow currentSource, which
// is fixed here.
ST_SOURCEVIEW ChangeSource(int sourceSelection) {
    ST_SOURCEVIEW view;
    view.currentSource = SOURCE_INSTAGRAM;
    view.subKindShown = sourceSelection == SOURCE_QQ;
    view.subKindSelection = view.subKindShown ? QQ_ZONE : -1;
    view.yupooLargeEnabled = view.currentSource == SOURCE_YUPOO;
    view.taobaoMainEnabled = view.currentSource == SOURCE_TAOBAO;
    view.taobaoDescEnabled = view.currentSource == SOURCE_TAOBAO;
    return view;
}

// An address of no known source keeps the current selection but still applies, so the layout is
// rebuilt for it.
ST_RECOGNITION RecognizeAddress(const QString& text, int currentSelection) {
    ST_RECOGNITION result;
    if (!text.contains(u"http://"))
        return result;
    result.applies = true;
    const SourceKind matched = MatchSourceMarker(text);
    result.sourceSelection = matched >= 0 ? matched : currentSelection;
    result.view = ChangeSource(result.sourceSelection);
    // Must come after ChangeSource, which presets QQ_ZONE.
    if (result.sourceSelection == SOURCE_QQ)
        result.view.subKindSelection = MatchQQSubKind(text);
    return result;
}

// With a sub-kind combo at x 10 and 80 wide, left is 93 when it is shown and 10 when hidden.
QRect AddressComboRect(const QRect& addressCombo, const QRect& subKindCombo, bool subKindShown) {
    // Window rectangles end one past their last pixel; QRect::right() is the
    // last pixel itself.
    const int left = subKindShown ? subKindCombo.x() + subKindCombo.width() + 3 : subKindCombo.x();
    return QRect(QPoint(left, addressCombo.top()), addressCombo.bottomRight());
}
