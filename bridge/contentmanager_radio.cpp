/*
 * Runs the push-to-talk radio. startRadio builds, once, a UDP socket, an AudioPlayThread reading
 * it and an audiosendthread sharing the socket and the player. Every other method checks m_player
 * or m_sender and does nothing, or gives a neutral answer, before that. The configuration comes
 * from setRadioConfig, or else from the app config at start. Talk tones follow each change of the
 * talking state.
 */
#include "bridge/contentmanager.h"

#include "core/frontend.h"
#include "core/logging.h"
#include "core/propertiesmanager.h"
#include "core/settingsstore.h"
#include "radio/audioplaythread.h"
#include "radio/audiosendthread.h"
#include "radio/radioconfig.h"
#include "radio/talktones.h"

#include <QUdpSocket>

namespace {

// The radio's objects have no parent and live for the whole run; this child of
// `cm` only frees them when `cm` itself goes (which a test does, the program never).
class RadioKeeper : public QObject
{
public:
    RadioKeeper(QUdpSocket *socket, AudioPlayThread *player, audiosendthread *sender,
                QObject *parent)
        : QObject(parent), m_socket(socket), m_player(player), m_sender(sender)
    {}
    ~RadioKeeper() override
    {
        // Deleted in reverse order of creation, so each object goes before the objects that were
        // handed to its constructor.
        delete m_sender;
        delete m_player;
        delete m_socket;
    }

private:
    QUdpSocket *m_socket;
    AudioPlayThread *m_player;
    audiosendthread *m_sender;
};

} // namespace

void ContentManager::setRadioConfig(const RadioConfig &config)
{
    // Read only by a startRadio that still has to build the radio. Once the radio is built,
    // startRadio returns early and this configuration is never applied.
    m_radioConfig = std::make_shared<RadioConfig>(config);
}

void ContentManager::startRadio()
{
    // m_player and m_sender are set together below, so a second call is a no-op.
    if (m_player && m_sender)
        return;
    // The app's configuration is used only when none was set, and it is kept for later reads.
    if (!m_radioConfig)
        m_radioConfig = std::make_shared<RadioConfig>(RadioConfig::fromAppConfig());
    const RadioConfig &config = *m_radioConfig;

    // The socket has no parent: the RadioKeeper created below owns it.
    m_radioSocket = new QUdpSocket;
    // A failed bind is only logged; startup goes on.
    if (!m_radioSocket->bind(config.bindAddress, config.localPort))
        qCWarning(lcRadio).noquote() << "the radio socket could not bind port" << config.localPort
                                     << ":" << m_radioSocket->errorString();
    // A socket that could not bind still sends (from a port of the system's choice).
    if (!m_radioSocket->isOpen())
        m_radioSocket->open(QIODevice::ReadWrite);

    // The player is built first because the sender takes it as an argument.
    m_player = new AudioPlayThread(m_radioSocket, config);
    m_sender = new audiosendthread(m_radioSocket, m_player, config);
    // The keeper is parented to this manager and kept in no member: the parent frees it.
    new RadioKeeper(m_radioSocket, m_player, m_sender, this);
    // Created together with m_sender, so talk() may use it without a null check.
    m_talkTones = new TalkTones(config.devices, this);
}

void ContentManager::initRadio()
{
    // Before startRadio there is nothing to start.
    if (!m_player)
        return;
    m_player->setAudioFormat(RadioAudio::SampleRate, RadioAudio::SampleSize,
                             RadioAudio::ChannelCount);
    // Every start resets the volume to 1.0: after setVolume(0.3), speaker(true) plays at full
    // volume again.
    m_player->setVolume(1.0);
    m_player->start();
}

void ContentManager::speaker(bool enable)
{
    if (!m_player)
        return;
    if (enable)
        initRadio();
    else
        m_player->requestStop();
}

void ContentManager::talk(bool talk)
{
    if (!m_sender)
        return;
    // The tones receive the request together with the state before and after it. Starting from
    // silence, talk(true) gives follow(true, false, isTalking()).
    const bool wasTalking = m_sender->isTalking();
    if (talk)
        m_sender->startTalking();
    else
        m_sender->stopTalking();
    m_talkTones->follow(talk, wasTalking, m_sender->isTalking());
}

void ContentManager::sendTickRadio(const QString &group)
{
    // Group "12" gives "00Auth00[gid=12]"; the group text is inserted unchanged.
    const QString tick = QStringLiteral("00Auth00[gid=") + group + QLatin1Char(']');
    qCDebug(lcRadio).noquote() << "SEND RADIO TICK: " << tick;
    // Checking m_player is enough here because startRadio sets m_player and m_sender together.
    if (!m_player)
        return;
    m_sender->sendMessage(tick);
    // The user count shown is refreshed after every tick.
    if (m_properties)
        FrontEnd::setProperty(m_properties->mainData(), Prop::nbrUser, m_player->nbrUser());
}

void ContentManager::sendMe(const QString &str)
{
    if (m_player)
        m_sender->sendMessage(str);
}

void ContentManager::setVolume(double volume)
{
    if (m_player)
        m_player->setVolume(volume);
}

bool ContentManager::someTalk()
{
    // Before startRadio nobody is reported as talking.
    return m_player && m_player->isSomeoneTalking();
}

bool ContentManager::iTalk()
{
    return m_sender && m_sender->isTalking();
}

QString ContentManager::guyTalk()
{
    return m_player ? m_player->talkerName() : QString();
}

bool ContentManager::speakerIsEnabled()
{
    // The RadioOn setting counts as "on" when it is unset.
    return m_player && m_player->isOutputActive() &&
           SettingsStore::value(SettingsKey::RadioOn, QStringLiteral("on")) == QLatin1String("on");
}

void ContentManager::checkAudioSession() {}

void ContentManager::forceSpeaker(bool) {}

bool ContentManager::socketIsOnline()
{
    // Before startRadio there is no connection to reset, so it reports online.
    if (!m_player)
        return true;
    if (m_player->socket()->isOpen() && !m_player->isResetRequested())
        return true;
    qCDebug(lcRadio) << "RESET CONNECTION !";
    // Reading the reset clears it, so one reset request yields a single false. The next call
    // returns true if the socket is open.
    m_player->clearResetRequested();
    return false;
}

void ContentManager::connectTessa(const QString &) {}
