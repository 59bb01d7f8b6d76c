// Address recognition and source change as pure decisions: the window reads
// the typed text and the source combo's selection, asks here, and applies the
// answer to its controls.
#pragma once

#include "sources/SourceTable.h"

#include <QRect>
#include <QString>

// How the window looks after a change of the source combo.
struct ST_SOURCEVIEW {
    SourceKind currentSource = SOURCE_INSTAGRAM; // every source change settles here
    bool subKindShown = false;      // the QQ sub-kind combo is shown (filled with QQSubKindNames())
    int subKindSelection = -1;      // its selection while shown
    bool yupooLargeEnabled = false; // menu CMD_YUPOO_LARGE
    bool taobaoMainEnabled = false; // menu CMD_TAOBAO_MAIN
    bool taobaoDescEnabled = false; // menu CMD_TAOBAO_DESC
};

struct ST_RECOGNITION {
    bool applies = false;    // false: the text is no web address; change nothing
    int sourceSelection = 0; // entry to select in the source combo
    ST_SOURCEVIEW view;      // then lay the window out like this
};

// Index of the first source whose marker occurs in the text after its first
// character, or -1.
SourceKind MatchSourceMarker(const QString& text);
// Sub-kind of a QQ address: Tencent Weibo, else QQ group, else QQ Zone.
int MatchQQSubKind(const QString& text);

ST_SOURCEVIEW ChangeSource(int sourceSelection);
ST_RECOGNITION RecognizeAddress(const QString& text, int currentSelection);

// Where the address combo goes: it starts where the sub-kind combo starts when
// that one is hidden, 3 pixels after its right edge when it is shown. Only the
// left edge moves, and it always follows the sub-kind combo, so repeated
// changes do not drift.
QRect AddressComboRect(const QRect& addressCombo, const QRect& subKindCombo, bool subKindShown);
