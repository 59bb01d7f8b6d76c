// The remote configuration: the service addresses, and the seven items and the
// source names that the exchange with the service delivers.
#pragma once

#include "settings/ExtendedSettings.h"

#include <QString>
#include <QStringList>

#include <atomic>

class CURLSource2;
struct ST_URLREQUEST;

class ServerInfo {
public:
    // No service: the exchange has nothing to try.
    ServerInfo() = default;
    // The service addresses of the settings (see BuildConfigServerList). May
    // block on a host-name lookup: construct it off the window thread.
    explicit ServerInfo(const ExtendedSettings& settings);

    // Tries the servers in order until one delivers a configuration; fills the
    // items, the two numbers and sourceNames (emptied first, so it stays empty
    // when nothing arrives). abort, when set and it becomes true, ends it early.
    void FetchConfig(QStringList& sourceNames, const std::atomic<bool>* abort = nullptr);

    // A copy of item index; empty for an index outside the items.
    QString GetItem(int index) const;
    const QStringList& Items() const { return m_items; }
    const QStringList& SourceNames() const { return m_sourceNames; }
    const QStringList& ServerList() const { return m_serverList; }
    // 1-based position of the server tried last; 0 before the first try.
    int ServerNumber() const { return m_serverNumber; }
    // 1-based position of the further address tried last; 0 before.
    int EntryNumber() const { return m_entryNumber; }

private:
    bool TryServer(const QString& server, const QString& requestName, ST_URLREQUEST& request,
                   CURLSource2& source);
    bool TryFurtherAddress(const QString& further, const QString& requestName,
                           ST_URLREQUEST& request, CURLSource2& source);

    QStringList m_serverList;
    QStringList m_items;
    QStringList m_sourceNames;
    int m_serverNumber = 0;
    int m_entryNumber = 0;
};
