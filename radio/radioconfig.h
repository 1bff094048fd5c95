#pragma once

#include "radio/radioaudio.h"

#include <QHostAddress>
#include <memory>

// Where the radio talks and what it plays through. Production takes the server
// from AppConfig and binds port 5240 on every local address; tests bind
// ephemeral loopback ports, shorten the timers and put recording stand-ins in
// place of the sound devices.
struct RadioConfig
{
    QHostAddress serverAddress;
    quint16 serverPort = 0;
    QHostAddress bindAddress = QHostAddress(QHostAddress::Any);
    quint16 localPort = 0;
    std::shared_ptr<AudioDevices> devices;
    // Without a "nbrUser=" answer for this long the server counts as silent.
    int watchdogMs = 10000;
    // A received talk ends this long after its last voice frame.
    int silenceMs = 1000;

    // The production set-up. KORRIVANTO_RADIO_LOCAL_PORT moves the local port,
    // so that two instances can run on one machine against a local relay.
    static RadioConfig fromAppConfig();
};
