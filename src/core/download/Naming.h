// The naming step: every listed picture gets its file name from the user's
// rules, the album folder is set up at the album's first picture, and the
// picture joins the list unless an earlier run already began with it.
#pragma once

#include <QString>

class CNamingHost;
class CPictureList;

// Names one listed picture of the album at albumIndex and appends it to the
// list. Called once per picture, in listing order, on the thread that lists.
void AddPicture(CNamingHost& host, CPictureList& list, const QString& address,
                const QString& description, const QString& extraHeaders, int albumIndex);
