// The duplicate search as a plain walk over the names, the yardstick for the
// picture list's index.
#pragma once

#include <QStringList>

// First name of the same length that is equal when only A-Z are compared
// without regard to case, or -1.
inline int LinearFind(const QStringList& names, const QString& name) {
    auto fold = [](QChar c) {
        return c.unicode() >= u'A' && c.unicode() <= u'Z' ? QChar(c.unicode() + 32) : c;
    };
    for (int i = 0; i < names.size(); ++i) {
        const QString& candidate = names.at(i);
        if (candidate.size() != name.size())
            continue;
        bool equal = true;
        for (qsizetype k = 0; equal && k < name.size(); ++k)
            equal = fold(candidate.at(k)) == fold(name.at(k));
        if (equal)
            return i;
    }
    return -1;
}
