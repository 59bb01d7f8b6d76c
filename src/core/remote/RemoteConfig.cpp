#include "remote/RemoteConfig.h"

#include "remote/ServerInfo.h"
#include "settings/ExtendedSettings.h"
#include "sources/SourceTable.h"

ST_REMOTECONFIG LoadRemoteConfig(const QString& startupFolder, const std::atomic<bool>* abort) {
    ST_REMOTECONFIG config;
    const ExtendedSettings settings = ReadExtendedSettings(startupFolder);
    // Without a configured service the program works offline: no lookup, no request.
    if (!settings.configServers.trimmed().isEmpty() ||
        !settings.configServerHost.trimmed().isEmpty()) {
        ServerInfo info(settings);
        info.FetchConfig(config.sourceNames, abort);
        config.items = info.Items();
        config.serverNumber = info.ServerNumber();
        config.entryNumber = info.EntryNumber();
    }
    // The source combo is never left empty.
    if (config.sourceNames.isEmpty())
        config.sourceNames = DefaultSourceNames();
    return config;
}
