#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

// Position reporting to the open taxi registry: the signed datagram, the
// reporting interval and the socket that sends it. The clock and the ports are
// injected so tests neither wait nor need privileges.
namespace PositionReport {

inline constexpr int MinIntervalSeconds = 10;
inline constexpr int MaxIntervalSeconds = 90;
inline constexpr int RetryMs = 5000;
inline constexpr quint16 RegistryPort = 80;

// The driver's reporting frequency in seconds, kept between 10 and 90; an
// unset or unreadable value counts as 0, so 10.
int intervalSeconds(const QVariant &frequency);

// One fixed text for a coordinate, used in the message and in its hash alike:
// six decimals, about a tenth of a metre.
QString coordinateText(double degrees);

// SHA-1, lowercase hex, of the texts concatenated in order followed by the key.
QByteArray signature(const QStringList &texts, const QString &key);

// The registry's message for one position, signed with the operator's key.
QByteArray datagram(qint64 timestamp, const QString &taxi, double latitude, double longitude,
                    const QString &key);

// Seconds since the Unix epoch; tests replace the clock.
qint64 now();
void setClock(std::function<qint64()> clock); // an empty function restores the real clock

// Where datagrams go and where they leave from; tests use free loopback ports.
quint16 registryPort();
quint16 localPort();
void setPorts(quint16 registry, quint16 local);

// Sends datagrams from the registry's own port when it can bind it; otherwise
// (a desktop user may not bind port 80) from any free port, which the registry
// accepts since it reads the datagram, not the source port. The failed bind is
// logged once per sender.
class Sender
{
public:
    // False when `address` is not a numeric address or nothing could be sent.
    bool send(const QString &address, const QByteArray &datagram);

private:
    bool m_bindFailureLogged = false;
};

} // namespace PositionReport
