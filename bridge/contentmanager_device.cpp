#include "bridge/contentmanager.h"

#include "core/frontend.h"
#include "core/logging.h"
#include "core/propertiesmanager.h"

#include <QDesktopServices>
#include <QQuickWindow>
#include <QTextToSpeech>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// The bridge operations that native code without a `cm` at hand reaches
// through the instance that start-up registered.
PropertiesManager *frontEndOf(ContentManager *fallback)
{
    ContentManager *cm = ContentManager::instance() ? ContentManager::instance() : fallback;
    return cm->propertiesManager();
}

// The platform's default engine, or the first one that works when the default
// cannot reach its backend (the speech daemon is often not running on a desktop).
QTextToSpeech *makeSpeechEngine(QObject *parent)
{
    auto *speech = new QTextToSpeech(parent);
    if (speech->state() == QTextToSpeech::BackendError) {
        for (const QString &engine : QTextToSpeech::availableEngines()) {
            auto *candidate = new QTextToSpeech(engine, parent);
            if (candidate->state() != QTextToSpeech::BackendError) {
                delete speech;
                speech = candidate;
                break;
            }
            delete candidate;
        }
    }
    speech->setVolume(1.0);
    return speech;
}

QObject *mainDataOf(PropertiesManager *properties)
{
    return properties ? properties->mainData() : nullptr;
}

QObject *mainWindowOf(PropertiesManager *properties)
{
    return properties ? properties->mainWindow() : nullptr;
}

} // namespace

void ContentManager::prepareSpeechAfterFirstFrame(QQuickWindow *window)
{
    // frameSwapped may come from the render thread: the engine is made on ours.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(
        window, &QQuickWindow::frameSwapped, this,
        [this, once] {
            disconnect(*once);
            QTimer::singleShot(0, this, &ContentManager::prepareSpeech);
        },
        Qt::QueuedConnection);
}

void ContentManager::prepareSpeech()
{
    if (!m_speech)
        m_speech = makeSpeechEngine(this);
}

void ContentManager::speak(const QString &text)
{
    // Normally made at start already; the engine queues the text and returns at once.
    prepareSpeech();
    m_speech->say(text);
}

void ContentManager::openUrl(const QString &url)
{
    qCDebug(lcBridge).noquote() << url;
    QDesktopServices::openUrl(QUrl(url, QUrl::TolerantMode));
}

void ContentManager::showError(const QString &msg)
{
    PropertiesManager *properties = frontEndOf(this);
    FrontEnd::call(mainDataOf(properties), Fn::hideLoaders);
    FrontEnd::call(mainWindowOf(properties), Fn::showError, {msg});
}

void ContentManager::loadContacts(const QString &data)
{
    FrontEnd::call(mainDataOf(m_properties), Fn::hideLoaders);
    FrontEnd::call(mainWindowOf(m_properties), Fn::showContactList, {data});
}

QString ContentManager::toBase64(const QString &str)
{
    return QString::fromLatin1(str.toUtf8().toBase64());
}

QString ContentManager::fromBase64(const QString &str)
{
    // Qt's default decoding skips characters outside the alphabet.
    return QString::fromUtf8(QByteArray::fromBase64(str.toUtf8()));
}

void ContentManager::consoleLog(const QString &log)
{
    qCDebug(lcBridge).noquote() << log;
}

// Ends the process here, without the static destructors that std::exit runs:
// the thread manager's would wait for the endless workers and serve events
// meanwhile, so front-end timers and a worker's answer would run while the
// program's statics are torn down. Every setting is already on disk.
void ContentManager::exitApp()
{
    std::fflush(nullptr);
    std::_Exit(0);
}

void ContentManager::goToCoords(const QString &latitude, const QString &longitude,
                                const QString &type)
{
    Q_UNUSED(type) // the navigation app the driver chose; the desktop opens none
    qCDebug(lcBridge).noquote() << latitude;
    qCDebug(lcBridge).noquote() << longitude;
}

void ContentManager::goToCoords(const QString &latitude, const QString &longitude)
{
    goToCoords(latitude, longitude, QString());
}

// Phone-only hooks: the desktop has no permissions to ask, no full-screen mode,
// no GPS switch and no address book to import from.
bool ContentManager::checkLocationPermission()
{
    return false;
}

void ContentManager::requestLocationPermission() {}

void ContentManager::requestPhonePermission() {}

void ContentManager::setFullScreen() {}

void ContentManager::checkGps() {}

void ContentManager::importContact() {}
