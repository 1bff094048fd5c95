#pragma once

#include "radio/radioconfig.h"

#include <QAudio>
#include <QBluetoothSocket>
#include <QBuffer>
#include <QPointer>
#include <QThread>

class AudioPlayThread;
class QUdpSocket;

// Sends this driver's voice to the radio server while the talk control is held,
// and the radio's text datagrams (markers, group tick, free text). It is never
// started as a thread: its work runs on the main thread, which calls it and
// delivers the capture's notifications. It also handles the Bluetooth
// push-to-talk button, which keys the radio as the on-screen control does.
class audiosendthread : public QThread
{
    Q_OBJECT
public:
    audiosendthread(QUdpSocket *udpSocket, AudioPlayThread *player, const RadioConfig &config);
    ~audiosendthread() override;

    static constexpr char StartMarker[] = "00StartCom00";
    static constexpr char StopMarker[] = "00StopCom00";

    void startTalking();
    void stopTalking();
    void sendMessage(const QString &text);
    bool isTalking() const { return m_talking; }
    // Captured sound dropped because the sender already held as much as it may.
    quint64 droppedCaptureBytes() const { return m_droppedCaptureBytes; }

    // Takes the button's link (a Bluetooth socket, or any device that reads the
    // button's texts) and routes its signals to the socket slots below.
    void attachButton(QIODevice *socket);
    QIODevice *button() const { return m_btSocket; }

public slots:
    void onReadyRead();
    void handleStateChanged(QAudio::State state);
    void socketRead();
    void socketConnected();
    void socketDisconnected();
    void socketError(QBluetoothSocket::SocketError error);
    void socketStateChanged();

private:
    void send(const QByteArray &bytes);
    void sendWholeFrames();

    QUdpSocket *m_udpSocket;
    QPointer<QIODevice> m_btSocket;
    const QHostAddress m_serverAddress;
    const quint16 m_serverPort;
    AudioPlayThread *m_player;
    AudioCapture *m_audioInput;
    const QAudioFormat m_audioFormat;
    bool m_talking = false;
    QBuffer m_captureBuffer;
    quint64 m_droppedCaptureBytes = 0;
};
