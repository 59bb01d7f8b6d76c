// The pair of cut markers that trims a text body: everything up to and
// including the begin marker goes (again at each later occurrence), and
// everything from the end marker on goes.
#pragma once

#include <QByteArray>

// Applies both markers after `added` bytes were appended to body, scanning only
// where a new occurrence can be (the earlier part was cut already). Returns
// true when the end marker was found; the body then ends before it.
// With added == body.size() the whole body is cut in one go.
bool ApplyBodyCuts(QByteArray& body, qsizetype added, const QByteArray& beginCut,
                   const QByteArray& endCut);
