/*
 * Keeps at most one login window: Open deletes the old one before building the next.
 */
#include "dialogs/LoginWindowSlot.h"

CLoginWindowSlot::~CLoginWindowSlot() {
    delete m_window.data();
}

CDlgWebOpen* CLoginWindowSlot::Open(const QString& address, QWidget* owner) {
    delete m_window.data();
    m_window = new CDlgWebOpen(address, owner);
    m_window->show();
    return m_window;
}
