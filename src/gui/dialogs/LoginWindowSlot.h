// The one modeless login window of the main window: each login command
// replaces the window that is open.
#pragma once

#include "dialogs/DlgWebOpen.h"

#include <QPointer>

class CLoginWindowSlot {
public:
    CLoginWindowSlot() = default;
    CLoginWindowSlot(const CLoginWindowSlot&) = delete;
    CLoginWindowSlot& operator=(const CLoginWindowSlot&) = delete;
    ~CLoginWindowSlot();

    // Destroys the login window that is open, then shows a new one owned by
    // owner (which destroys it at the latest with itself) at address.
    CDlgWebOpen* Open(const QString& address, QWidget* owner);
    // The window that is open (closing it only hides it); null when none.
    CDlgWebOpen* Current() const { return m_window; }

private:
    QPointer<CDlgWebOpen> m_window; // owned by its Qt parent, or by the slot without one
};
