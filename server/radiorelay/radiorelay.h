#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QMap>
#include <QObject>
#include <QTimer>
#include <QUdpSocket>
#include <functional>

// A stand-in for the radio server, for development, demos and end-to-end tests.
// Devices join a group by ticking ("00Auth00[gid=<group>]"); each tick is answered
// with "nbrUser=<n>", n being the devices of that group heard from in the last
// 15 seconds. The start and stop markers of a talk are addressed to the relay
// and stay here: the others learn of a talk from its first voice frame and of
// the talker from "guyTalk=". Everything else a member sends (voice frames,
// "guyTalk=" texts) goes to the other current members of its group.
// Datagrams from devices that have not ticked are dropped, and so are members'
// attempts to pass off a user count. The number of members is capped and silent
// members are forgotten, so memory stays bounded.
class RadioRelay : public QObject
{
    Q_OBJECT
public:
    // Monotonic milliseconds; tests move it by hand.
    using Clock = std::function<qint64()>;

    struct Options
    {
        int memberTimeoutMs = 15000;
        int maxMembers = 10000;
        int maxGroupIdBytes = 128;
    };

    struct Stats
    {
        quint64 received = 0;
        quint64 ticks = 0;
        quint64 relayed = 0;   // datagrams passed on from a member
        quint64 forwarded = 0; // copies sent to the other members
        quint64 markers = 0;   // start and stop markers, kept here
        quint64 dropped = 0;
        QMap<int, quint64> relayedSizes; // datagram size -> how many were passed on
    };

    explicit RadioRelay(QObject *parent = nullptr);
    RadioRelay(const Options &options, Clock clock, QObject *parent = nullptr);

    bool listen(const QHostAddress &address, quint16 port);
    QHostAddress address() const { return m_socket.localAddress(); }
    quint16 port() const { return m_socket.localPort(); }
    QString errorString() const { return m_socket.errorString(); }

    int memberCount() const { return m_members.size(); }
    int groupCount() const { return m_groups.size(); }
    const Stats &stats() const { return m_stats; }

    // Forgets members not heard from within the time-out; runs on a timer.
    void sweep();

public slots:
    void processPendingDatagrams();

private:
    struct Endpoint
    {
        QHostAddress address;
        quint16 port = 0;
        bool operator==(const Endpoint &o) const { return port == o.port && address == o.address; }
    };
    friend uint qHash(const Endpoint &e, uint seed) { return qHash(e.address, seed) ^ e.port; }
    using Group = QHash<Endpoint, qint64>; // member -> last tick

    void handleDatagram(const char *data, int size, const Endpoint &from);
    void handleTick(const QByteArray &groupId, const Endpoint &from);
    void relay(const char *data, int size, const Endpoint &from);
    void leaveGroup(const Endpoint &member, const QByteArray &groupId);
    bool isCurrent(qint64 lastSeen, qint64 now) const
    {
        return now - lastSeen <= m_options.memberTimeoutMs;
    }

    Options m_options;
    Clock m_clock;
    QUdpSocket m_socket;
    QTimer m_sweepTimer;
    QHash<Endpoint, QByteArray> m_members; // member -> its group
    QHash<QByteArray, Group> m_groups;
    Stats m_stats;
    QByteArray m_buffer;
};
