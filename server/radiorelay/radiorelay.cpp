/*
 * Relays UDP datagrams between devices grouped by their ticks. The socket's readyRead drives
 * processPendingDatagrams, which reads each datagram into one reused buffer and hands it to
 * handleDatagram. handleDatagram routes it as a tick, a marker, a refused user count or a payload
 * to relay. Two hashes hold the shared state: m_members maps an endpoint to its group id, and
 * m_groups maps a group id to its members' last tick times. handleTick, leaveGroup and sweep
 * change them together, and every time comes from the injected clock.
 */
#include "radiorelay.h"

#include <QDebug>
#include <QElapsedTimer>

namespace {

const QByteArray TickPrefix = QByteArrayLiteral("00Auth00[gid=");
const QByteArray UserCountKeyword = QByteArrayLiteral("nbrUser=");
const QByteArray StartMarker = QByteArrayLiteral("00StartCom00");
const QByteArray StopMarker = QByteArrayLiteral("00StopCom00");

RadioRelay::Clock monotonicClock()
{
    // The timer is held by a shared_ptr so every copy of the returned function reads the same
    // timer, started once here.
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return timer->elapsed(); };
}

} // namespace

RadioRelay::RadioRelay(QObject *parent) : RadioRelay(Options{}, monotonicClock(), parent) {}

RadioRelay::RadioRelay(const Options &options, Clock clock, QObject *parent)
    : QObject(parent), m_options(options), m_clock(clock ? std::move(clock) : monotonicClock()),
      m_socket(this), m_sweepTimer(this), m_buffer(65536, Qt::Uninitialized)
{
    connect(&m_socket, &QUdpSocket::readyRead, this, &RadioRelay::processPendingDatagrams);
    connect(&m_sweepTimer, &QTimer::timeout, this, &RadioRelay::sweep);
    // The sweep runs every third of the time-out, but at least a second apart: the default 15000
    // ms gives 5000 ms.
    m_sweepTimer.setInterval(qMax(1000, m_options.memberTimeoutMs / 3));
}

bool RadioRelay::listen(const QHostAddress &address, quint16 port)
{
    if (!m_socket.bind(address, port))
        return false;
    // The sweep timer starts only after a successful bind, so a relay that failed to listen does
    // no work.
    m_sweepTimer.start();
    return true;
}

void RadioRelay::processPendingDatagrams()
{
    Endpoint from;
    while (m_socket.hasPendingDatagrams()) {
        // The 65536-byte buffer covers the largest IPv4 UDP payload, so a datagram is not cut
        // short.
        const qint64 size =
            m_socket.readDatagram(m_buffer.data(), m_buffer.size(), &from.address, &from.port);
        if (size < 0)
            break;
        ++m_stats.received;
        handleDatagram(m_buffer.constData(), int(size), from);
    }
}

void RadioRelay::handleDatagram(const char *data, int size, const Endpoint &from)
{
    const QByteArray bytes = QByteArray::fromRawData(data, size);
    if (bytes.startsWith(TickPrefix)) {
        // For "00Auth00[gid=ab]" (16 bytes) the prefix is 13 bytes, end is 15 and the group id is
        // "ab", 15 - 13 = 2 bytes; "00Auth00[gid=]" passes with an empty id.
        const int end = bytes.size() - 1;
        if (end < TickPrefix.size() || bytes.at(end) != ']' ||
            end - TickPrefix.size() > m_options.maxGroupIdBytes) {
            ++m_stats.dropped;
            return;
        }
        // A deep copy: the group's name outlives the receive buffer.
        handleTick(QByteArray(data + TickPrefix.size(), end - TickPrefix.size()), from);
        return;
    }
    // Markers frame a talk for the relay; the members would play them as sound.
    if (bytes == StartMarker || bytes == StopMarker) {
        ++m_stats.markers;
        return;
    }
    // Devices read a user count anywhere before the first zero byte; only the
    // relay may tell them one.
    const int zero = bytes.indexOf('\0');
    // Only the bytes before the first zero are searched, as the devices do; a keyword after a zero
    // byte is relayed as ordinary payload.
    if (QByteArray::fromRawData(data, zero < 0 ? size : zero).contains(UserCountKeyword)) {
        ++m_stats.dropped;
        return;
    }
    relay(data, size, from);
}

void RadioRelay::handleTick(const QByteArray &groupId, const Endpoint &from)
{
    const qint64 now = m_clock();
    auto member = m_members.find(from);
    if (member == m_members.end()) {
        // When the table is full, a sweep runs first so that expired members make room before a
        // newcomer is refused.
        if (m_members.size() >= m_options.maxMembers) {
            sweep();
            if (m_members.size() >= m_options.maxMembers) {
                ++m_stats.dropped;
                return;
            }
        }
        member = m_members.insert(from, groupId);
        qDebug().noquote() << "radio relay: joined" << from.address.toString() << from.port
                           << "group" << groupId;
    } else if (member.value() != groupId) {
        // The member leaves its old group before joining the new one, so it is no longer counted
        // there or sent that group's frames.
        leaveGroup(from, member.value());
        member.value() = groupId;
    }
    ++m_stats.ticks;

    Group &group = m_groups[groupId];
    group.insert(from, now);
    // The count includes the sender itself, whose tick was just stored.
    int current = 0;
    for (auto it = group.cbegin(); it != group.cend(); ++it)
        current += isCurrent(it.value(), now) ? 1 : 0;
    m_socket.writeDatagram(UserCountKeyword + QByteArray::number(current), from.address, from.port);
}

void RadioRelay::relay(const char *data, int size, const Endpoint &from)
{
    const auto member = m_members.constFind(from);
    if (member == m_members.cend()) {
        ++m_stats.dropped;
        return;
    }
    const qint64 now = m_clock();
    const auto group = m_groups.constFind(member.value());
    // A member whose last tick is past the time-out but not yet swept may not talk.
    if (group == m_groups.cend() || !isCurrent(group->value(from), now)) {
        ++m_stats.dropped;
        return;
    }
    ++m_stats.relayed;
    // Counts passed-on datagrams by size, one histogram entry per distinct size.
    ++m_stats.relayedSizes[size];
    for (auto it = group->cbegin(); it != group->cend(); ++it) {
        if (!isCurrent(it.value(), now) || it.key() == from)
            continue;
        m_socket.writeDatagram(data, size, it.key().address, it.key().port);
        ++m_stats.forwarded;
    }
}

void RadioRelay::leaveGroup(const Endpoint &member, const QByteArray &groupId)
{
    auto group = m_groups.find(groupId);
    if (group == m_groups.end())
        return;
    group->remove(member);
    if (group->isEmpty())
        m_groups.erase(group);
}

void RadioRelay::sweep()
{
    const qint64 now = m_clock();
    for (auto group = m_groups.begin(); group != m_groups.end();) {
        for (auto it = group->begin(); it != group->end();) {
            if (isCurrent(it.value(), now)) {
                ++it;
                continue;
            }
            m_members.remove(it.key());
            // The member is also dropped from m_members, so it must tick again before anything it
            // sends is relayed.
            it = group->erase(it);
        }
        group = group->isEmpty() ? m_groups.erase(group) : std::next(group);
    }
}
