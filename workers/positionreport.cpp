/*
 * Builds the signed position message for the taxi registry and sends it over UDP. datagram()
 * formats each field once as text. It hashes those texts with the operator key through signature()
 * and places the same texts and the hash into the JSON. The clock and both ports are process-wide
 * values, behind a mutex or atomics, so they can be replaced from any thread while workers read
 * them at each report.
 */
#include "workers/positionreport.h"

#include "core/logging.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QMutex>
#include <QUdpSocket>
#include <algorithm>
#include <atomic>

namespace {

// Fixed fields of every message; each appears in the JSON and, as the same text, in the signed
// string.
constexpr char OperatorName[] = "korrivanto";
constexpr char Device[] = "phone";
constexpr char Status[] = "0";
constexpr char Version[] = "2";

// Guards clockFunction, since setClock() may run on another thread while workers call now(); the
// clock runs under this lock, so it must not call now() or setClock() itself.
QMutex clockMutex;
std::function<qint64()> clockFunction;
// Atomic, so setPorts() needs no lock; the local port starts equal to the registry port, so by
// default datagrams leave from the registry's own port.
std::atomic<quint16> registryPortValue{PositionReport::RegistryPort};
std::atomic<quint16> localPortValue{PositionReport::RegistryPort};

} // namespace

int PositionReport::intervalSeconds(const QVariant &frequency)
{
    // Example: a frequency of 120 gives 90, and 30 stays 30.
    return std::clamp(frequency.toInt(), MinIntervalSeconds, MaxIntervalSeconds);
}

QString PositionReport::coordinateText(double degrees)
{
    return QString::number(degrees, 'f', 6);
}

QByteArray PositionReport::signature(const QStringList &texts, const QString &key)
{
    return QCryptographicHash::hash((texts.join(QString()) + key).toUtf8(),
                                    QCryptographicHash::Sha1)
        .toHex();
}

QByteArray PositionReport::datagram(qint64 timestamp, const QString &taxi, double latitude,
                                    double longitude, const QString &key)
{
    const QString ts = QString::number(timestamp);
    const QString lat = coordinateText(latitude);
    const QString lon = coordinateText(longitude);
    const QString op = QString::fromLatin1(OperatorName);
    const QString device = QString::fromLatin1(Device);
    const QString status = QString::fromLatin1(Status);
    const QString version = QString::fromLatin1(Version);
    // The hash covers the very strings placed in the message, in message order, with no separator,
    // so the registry can rebuild it from the fields it receives.
    const QByteArray hash = signature({ts, op, taxi, lat, lon, device, status, version}, key);
    // The registry expects this exact text, blanks included.
    return QStringLiteral("{ \"timestamp\":\"%1\", \"operator\":\"%2\", \"taxi\":\"%3\", "
                          "\"lat\":\"%4\", \"lon\":\"%5\", \"device\":\"%6\", \"status\":\"%7\", "
                          "\"version\":\"%8\", \"hash\": \"%9\" }")
        .arg(ts, op, taxi, lat, lon, device, status, version, QString::fromLatin1(hash))
        .toUtf8();
}

qint64 PositionReport::now()
{
    QMutexLocker lock(&clockMutex);
    return clockFunction ? clockFunction() : QDateTime::currentSecsSinceEpoch();
}

void PositionReport::setClock(std::function<qint64()> clock)
{
    QMutexLocker lock(&clockMutex);
    clockFunction = std::move(clock);
}

quint16 PositionReport::registryPort()
{
    return registryPortValue;
}

quint16 PositionReport::localPort()
{
    return localPortValue;
}

void PositionReport::setPorts(quint16 registry, quint16 local)
{
    registryPortValue = registry;
    localPortValue = local;
}

bool PositionReport::Sender::send(const QString &address, const QByteArray &datagram)
{
    QHostAddress host;
    // Only numeric addresses parse; a host name gives false without any lookup.
    if (!host.setAddress(address))
        return false;
    QUdpSocket socket;
    const bool v6 = host.protocol() == QAbstractSocket::IPv6Protocol;
    // The bind family follows the destination's, so an IPv6 registry is reached from an IPv6
    // socket.
    if (!socket.bind(v6 ? QHostAddress::AnyIPv6 : QHostAddress::AnyIPv4, localPort())) {
        if (!m_bindFailureLogged) {
            qCInfo(lcWorkers).noquote() << "registry: cannot bind local port" << localPort() << "("
                                        << socket.errorString() << "); sending from any free port";
            m_bindFailureLogged = true;
        }
        // An unbound socket takes any free port on its first datagram.
        socket.abort();
    }
    // True only when every byte was written; an error returns -1 and gives false.
    return socket.writeDatagram(datagram, host, registryPort()) == datagram.size();
}
