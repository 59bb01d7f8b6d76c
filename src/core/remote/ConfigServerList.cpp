/*
 * Turns the service settings into the ordered list of addresses that the exchange tries.
 * BuildConfigServerList runs each written address through DecodeSettingText, then puts the one
 * built from the host name last. That one needs LookUpIPv4Address, which waits for the system
 * resolver, so building the list can block too. On Windows the socket library is held just for the
 * time of one lookup.
 */
#include "remote/ConfigServerList.h"

#include "util/HiddenTexts.h"

#include <QByteArray>
#include <QUrl>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#endif

#include <memory>

using namespace Qt::StringLiterals;

namespace {

#ifdef _WIN32
// The socket library must be started (version 2.2) for the lookup and is
// released again afterwards.
class CSocketLibrary {
public:
    CSocketLibrary() { m_started = WSAStartup(MAKEWORD(2, 2), &m_data) == 0; }
    ~CSocketLibrary() {
        // A start that failed must not be matched by a release, so the cleanup depends on the
        // flag.
        if (m_started)
            WSACleanup();
    }
    // A copy would release the same start a second time.
    CSocketLibrary(const CSocketLibrary&) = delete;
    CSocketLibrary& operator=(const CSocketLibrary&) = delete;
    bool IsStarted() const { return m_started; }

private:
    WSADATA m_data{};
    bool m_started = false;
};
#endif

struct AddressListDeleter {
    void operator()(addrinfo* list) const { freeaddrinfo(list); }
};

QString HostEntry(const QString& hostName, const QString& pathSetting) {
    const QString address = LookUpIPv4Address(hostName);
    if (address.isEmpty())
        return {};
    QString path = DecodeSettingText(pathSetting);
    if (!path.startsWith(u'/') && !path.startsWith(u':'))
        path.prepend(u'/');
    return u"http://"_s + address + path;
}

} // namespace

QString DecodeSettingText(const QString& value) {
    const QString text = value.trimmed();
    if (!text.startsWith(ENCIPHERED_SETTING_PREFIX))
        return text;
    return CipherWithProgramKey(text.mid(ENCIPHERED_SETTING_PREFIX.size()).trimmed(), false)
        .trimmed();
}

QString LookUpIPv4Address(const QString& hostName) {
    // Host names beyond ASCII go to the resolver in their ACE form.
    const QByteArray host = QUrl::toAce(hostName.trimmed());
    if (host.isEmpty())
        return {};
#ifdef _WIN32
    // Declared before the result list and so destroyed after it: freeaddrinfo still runs with the
    // library started.
    const CSocketLibrary library;
    if (!library.IsStarted())
        return {};
#endif
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.constData(), nullptr, &hints, &found) != 0 || found == nullptr)
        return {};
    const std::unique_ptr<addrinfo, AddressListDeleter> list(found);
    for (const addrinfo* entry = list.get(); entry != nullptr; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET || entry->ai_addr == nullptr)
            continue;
        const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
        // The address is stored in network byte order, so reading its bytes in memory order gives
        // the dotted order on every machine.
        const auto* bytes = reinterpret_cast<const unsigned char*>(&ipv4->sin_addr);
        return QString::asprintf("%d.%d.%d.%d", bytes[0], bytes[1], bytes[2], bytes[3]);
    }
    return {};
}

QStringList BuildConfigServerList(const ExtendedSettings& settings) {
    QStringList servers;
    // The split comes before deciphering, so a "|" inside a deciphered text does not separate
    // addresses.
    const QStringList written = settings.configServers.split(u'|', Qt::SkipEmptyParts);
    for (const QString& entry : written) {
        const QString address = DecodeSettingText(entry);
        if (!address.isEmpty())
            servers.append(address);
    }
    const QString hostName = DecodeSettingText(settings.configServerHost);
    if (!hostName.isEmpty())
        servers.append(HostEntry(hostName, settings.configServerPath));
    return servers;
}
