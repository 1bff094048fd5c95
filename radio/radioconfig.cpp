/*
 * Builds the production radio set-up from AppConfig, with the default sound devices and an
 * optional override of the local port.
 */
#include "radio/radioconfig.h"

#include "core/appconfig.h"

RadioConfig RadioConfig::fromAppConfig()
{
    RadioConfig config;
    config.serverAddress = AppConfig::radioServerAddress();
    config.serverPort = AppConfig::radioServerPort();
    config.localPort = AppConfig::RadioPort;
    bool ok = false;
    const uint port = qEnvironmentVariable("KORRIVANTO_RADIO_LOCAL_PORT").toUInt(&ok);
    // A value that does not parse, is zero or is above 65535 keeps AppConfig::RadioPort.
    if (ok && port > 0 && port < 65536)
        config.localPort = quint16(port);
    config.devices = AudioDevices::system();
    return config;
}
