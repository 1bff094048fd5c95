/*
 * Drives this driver's outgoing radio. startTalking sends the start marker and points the capture
 * at an in-memory buffer. Each capture notification or buffer write then cuts the held sound into
 * fixed-size frames, one datagram each, to the server's address and port. stopTalking sends the
 * stop marker and stops the capture. A talk is refused while one is already running or while the
 * player reports another talker. An attached button link keys the same start and stop from the
 * texts it reads.
 */
#include "radio/audiosendthread.h"

#include "core/logging.h"
#include "radio/audioplaythread.h"

#include <QUdpSocket>

audiosendthread::audiosendthread(QUdpSocket *udpSocket, AudioPlayThread *player,
                                 const RadioConfig &config)
    : QThread(nullptr), m_udpSocket(udpSocket), m_serverAddress(config.serverAddress),
      m_serverPort(config.serverPort), m_player(player), m_audioInput(nullptr),
      m_audioFormat(RadioAudio::format())
{
    // Without devices in the config, the shared system factory is used. The destructor deletes the
    // capture explicitly rather than leaving it to the parent.
    const auto devices = config.devices ? config.devices : AudioDevices::system();
    m_audioInput = devices->createCapture(m_audioFormat, this);
    connect(m_audioInput, &AudioCapture::notify, this, &audiosendthread::onReadyRead);
    connect(m_audioInput, &AudioCapture::stateChanged, this, &audiosendthread::handleStateChanged);
    // Frames leave as soon as the capture has written them, not only at the
    // next notification.
    connect(&m_captureBuffer, &QIODevice::bytesWritten, this, &audiosendthread::sendWholeFrames);
    m_talking = false;
}

audiosendthread::~audiosendthread()
{
    // The capture goes first, while the buffer it writes into still exists.
    m_talking = false;
    disconnect(&m_captureBuffer, nullptr, this, nullptr);
    delete m_audioInput;
    m_audioInput = nullptr;
}

void audiosendthread::send(const QByteArray &bytes)
{
    // A datagram that cannot leave is lost: the radio has no retry.
    m_udpSocket->writeDatagram(bytes, m_serverAddress, m_serverPort);
}

void audiosendthread::startTalking()
{
    // A second press during a talk sends no second marker, and nothing is sent while the player
    // hears someone else.
    if (m_talking || (m_player && m_player->isSomeoneTalking()))
        return;
    m_talking = true;
    qCDebug(lcRadio) << "audio begins to send";
    // The marker leaves before the capture starts, so it precedes every frame of this talk.
    send(QByteArray(StartMarker));
    m_audioInput->start(&m_captureBuffer);
    // Truncate: sound captured after the last notification of the previous talk
    // must not lead the first frame of this one.
    m_captureBuffer.open(QIODevice::ReadWrite | QIODevice::Truncate);
}

void audiosendthread::stopTalking()
{
    qCDebug(lcRadio) << "audio ends!";
    // The flag drops first, so frames from the capture's last writes are not sent. What stays in
    // the buffer is cut by the Truncate of the next start.
    m_talking = false;
    send(QByteArray(StopMarker));
    m_audioInput->stop();
}

void audiosendthread::sendMessage(const QString &text)
{
    qCDebug(lcRadio).noquote() << "send message: " << text;
    send(text.toUtf8());
}

void audiosendthread::onReadyRead()
{
    qCInfo(lcRadio) << "Len: " << m_captureBuffer.data().size();
    sendWholeFrames();
}

// Every datagram carries one 20 ms frame, however the device cut the sound; the
// rest of a frame waits for the next write.
void audiosendthread::sendWholeFrames()
{
    if (!m_talking)
        return;
    QByteArray &held = m_captureBuffer.buffer();
    // The oldest sound goes first, rounded up to whole frames so the buffer still starts on a
    // frame boundary. For example, with 640-byte frames and a limit of 3200, holding 3300 gives an
    // excess of 100. The drop is then 100 + (640 − 100) % 640 = 640, leaving 2660. An exact
    // multiple drops just the excess.
    if (held.size() > RadioAudio::MaxCaptureHoldBytes) {
        const int excess = held.size() - RadioAudio::MaxCaptureHoldBytes;
        const int drop = excess + (RadioAudio::FrameBytes - excess % RadioAudio::FrameBytes) %
                                      RadioAudio::FrameBytes;
        m_droppedCaptureBytes += quint64(drop);
        held.remove(0, drop);
    }
    // A partial frame is not sent. It stays until more sound completes it.
    const int frames = held.size() / RadioAudio::FrameBytes;
    if (frames == 0)
        return;
    for (int i = 0; i < frames; ++i)
        send(QByteArray::fromRawData(held.constData() + i * RadioAudio::FrameBytes,
                                     RadioAudio::FrameBytes));
    // The leftover partial frame moves to the front. The seek puts the position at its end so the
    // capture's next write appends after it instead of overwriting it.
    held.remove(0, frames * RadioAudio::FrameBytes);
    m_captureBuffer.seek(held.size());
}

void audiosendthread::handleStateChanged(QAudio::State state)
{
    qCDebug(lcRadio) << "handleStateChanged:" << state;
}

void audiosendthread::attachButton(QIODevice *socket)
{
    // The previous link goes through deleteLater rather than an immediate delete. Passing null
    // only detaches it.
    if (m_btSocket)
        m_btSocket->deleteLater();
    m_btSocket = socket;
    if (!socket)
        return;
    // Parenting ties the link's lifetime to this sender as well.
    socket->setParent(this);
    connect(socket, &QIODevice::readyRead, this, &audiosendthread::socketRead);
    // Only a Bluetooth socket gets the connection slots; any other device is served through
    // readyRead alone.
    if (auto *bt = qobject_cast<QBluetoothSocket *>(socket)) {
        connect(bt, &QBluetoothSocket::connected, this, &audiosendthread::socketConnected);
        connect(bt, &QBluetoothSocket::disconnected, this, &audiosendthread::socketDisconnected);
        connect(bt, QOverload<QBluetoothSocket::SocketError>::of(&QBluetoothSocket::error), this,
                &audiosendthread::socketError);
        connect(bt, &QBluetoothSocket::stateChanged, this, &audiosendthread::socketStateChanged);
    }
}

void audiosendthread::socketRead()
{
    if (!m_btSocket)
        return;
    const QByteArray bytes = m_btSocket->readAll();
    qCDebug(lcRadio).noquote().nospace() << "BTKORRIVANTO:" << QString::fromUtf8(bytes);
    // Press is checked before release, so a read carrying both texts ends released.
    if (bytes.contains("PTT=P"))
        startTalking();
    if (bytes.contains("PTT=R"))
        stopTalking();
}

void audiosendthread::socketConnected()
{
    qCDebug(lcRadio) << "BTKORRIVANTO:Socket connected";
    auto *bt = qobject_cast<QBluetoothSocket *>(m_btSocket.data());
    if (!bt)
        return;
    qCDebug(lcRadio).noquote() << "BTKORRIVANTO:Local: " << bt->localName()
                               << bt->localAddress().toString() << bt->localPort();
    qCDebug(lcRadio).noquote() << "BTKORRIVANTO:Peer: " << bt->peerName()
                               << bt->peerAddress().toString() << bt->peerPort();
}

void audiosendthread::socketDisconnected()
{
    qCDebug(lcRadio) << "BTKORRIVANTO:Socket disconnected";
    if (m_btSocket)
        m_btSocket->deleteLater();
    // The explicit null makes socketRead and the state slots ignore the link at once, before the
    // deferred deletion runs.
    m_btSocket = nullptr;
}

void audiosendthread::socketError(QBluetoothSocket::SocketError error)
{
    qCDebug(lcRadio) << "BTKORRIVANTO:Socket error: " << error;
}

void audiosendthread::socketStateChanged()
{
    // Without a Bluetooth link, nothing is logged.
    auto *bt = qobject_cast<QBluetoothSocket *>(m_btSocket.data());
    if (!bt)
        return;
    switch (bt->state()) {
    case QBluetoothSocket::UnconnectedState:
        qCDebug(lcRadio) << "BTKORRIVANTO:unconnected";
        break;
    case QBluetoothSocket::ServiceLookupState:
        qCDebug(lcRadio) << "BTKORRIVANTO:host lookup";
        break;
    case QBluetoothSocket::ConnectingState:
        qCDebug(lcRadio) << "BTKORRIVANTO:connecting";
        break;
    case QBluetoothSocket::ConnectedState:
        qCDebug(lcRadio) << "BTKORRIVANTO:connected";
        break;
    case QBluetoothSocket::BoundState:
        qCDebug(lcRadio) << "BTKORRIVANTO:bound";
        break;
    case QBluetoothSocket::ListeningState:
        qCDebug(lcRadio) << "BTKORRIVANTO:listening";
        break;
    case QBluetoothSocket::ClosingState:
        qCDebug(lcRadio) << "BTKORRIVANTO:closing";
        break;
    }
}
