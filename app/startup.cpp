/*
 * Starts the program: it creates the application and the QML engine, then either idles as a
 * service when given arguments or sets up the front end. The order matters here. The application
 * names and the version are written before the front end loads, and the certificate-checking
 * network factory is installed before the main document loads. The background workers and the
 * choice of first page run only after loadFrontEnd() has produced a PropertiesManager. When a
 * login is stored, the login check picks the first page; otherwise the login page is set directly.
 */
#include "app/startup.h"

#include "api/sslsafenetwork.h"
#include "bridge/contentmanager.h"
#include "core/appconfig.h"
#include "core/applicationdelegate.h"
#include "core/frontend.h"
#include "core/logging.h"
#include "core/propertiesmanager.h"
#include "core/qmlurlinterceptor.h"
#include "core/settingsstore.h"
#include "desktop/desktopintegration.h"
#include "shareutils.h"
#include "workers/threadmanager.h"

#include <QApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>

bool Startup::isServiceMode(int argc)
{
    return argc > 1;
}

bool Startup::hasStoredLogin()
{
    const auto settings = SettingsStore::open();
    // Without a token there is no stored login, whatever the ids hold; with one, a driver id is
    // enough, otherwise a customer id must be set.
    if (settings->value(SettingsKey::Token, QString()).toString().isEmpty())
        return false;
    if (!settings->value(SettingsKey::DriverId, QString()).toString().isEmpty())
        return true;
    return !settings->value(SettingsKey::UserId, QString()).toString().isEmpty();
}

void Startup::writeVersion()
{
    SettingsStore::setValue(SettingsKey::AppVersion, QString::fromLatin1(AppConfig::AppVersion));
}

PropertiesManager *Startup::loadFrontEnd(QQmlApplicationEngine &engine, ContentManager &cm)
{
    prepareFrontEndEngine(engine);
    engine.rootContext()->setContextProperty(QStringLiteral("cm"), &cm);
    // cm is set as a context property before the load so that the document can reach it while it
    // is being created.
    engine.load(QUrl(QString::fromLatin1(MainDocument)));
    if (engine.rootObjects().isEmpty()) {
        qCCritical(lcCore) << "The main document" << MainDocument << "did not load; stopping.";
        return nullptr;
    }
    // The first root object is taken as the main window, and mainData is searched for by object
    // name anywhere beneath it.
    QObject *mainWindow = engine.rootObjects().constFirst();
    QObject *mainData = mainWindow->findChild<QObject *>(QStringLiteral("mainData"));
    if (!mainData) {
        qCCritical(lcCore) << "The main document has no object named mainData; stopping.";
        return nullptr;
    }
    auto *properties = new PropertiesManager(mainWindow, mainData);
    cm.setPropertiesManager(properties);
    cm.setWindow(qobject_cast<QQuickWindow *>(mainWindow));
    // qobject_cast yields null when the root is not a QQuickWindow; speech preparation is then
    // skipped, and DesktopIntegration::attach receives that null.
    if (cm.window())
        cm.prepareSpeechAfterFirstFrame(cm.window());
    // After this call ContentManager::instance() returns cm.
    cm.registerNativeMethods();
    DesktopIntegration::attach(qobject_cast<QQuickWindow *>(mainWindow), mainData, &cm);
    return properties;
}

void Startup::chooseFirstPage(PropertiesManager &properties,
                              const std::function<void()> &startLoginCheck)
{
    if (hasStoredLogin()) {
        startLoginCheck();
        return;
    }
    FrontEnd::setProperty(properties.mainWindow(), Prop::startPage, QStringLiteral("Login"));
    FrontEnd::setProperty(properties.mainWindow(), Prop::currentPage, QStringLiteral("Login"));
    FrontEnd::call(properties.mainData(), Fn::hideLoaders);
}

int Startup::run(int argc, char **argv)
{
    // Widgets host the desktop message box and file dialog of the native dialogs.
    QApplication app(argc, argv);
    QQmlApplicationEngine engine;

    // In service mode there is no settings write, no front end and no worker; the engine exists
    // but loads nothing.
    if (isServiceMode(argc)) {
        qCDebug(lcCore) << "I am the service";
        return app.exec();
    }

    ShareUtils::registerType();
    // One name serves as organisation name, domain and application name, and it is set before the
    // first settings write below.
    QCoreApplication::setOrganizationName(QString::fromLatin1(AppConfig::OrganisationName));
    QCoreApplication::setOrganizationDomain(QString::fromLatin1(AppConfig::OrganisationName));
    QCoreApplication::setApplicationName(QString::fromLatin1(AppConfig::OrganisationName));

    ContentManager cm;
    // Every QLocale made afterwards defaults to French as used in France.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    writeVersion();

    // Certificate errors are ignored only for the fingerprints listed in the settings.
    static SSLSafeNetworkFactory networkFactory;
    // The factory is static so that it outlives the engine that keeps using it.
    engine.setNetworkAccessManagerFactory(&networkFactory);

    PropertiesManager *properties = loadFrontEnd(engine, cm);
    if (!properties)
        return 1;

    // Lives as long as the process; its endless workers stop when the application quits.
    static ThreadManager threads;
    // The lambda needs no capture because threads is static.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &threads,
                     [] { threads.stopPermanentWorkers(); });
    threads.startGps(properties);
    threads.startCheckNotif(properties);
    threads.startTokenForNotif(properties);
    // The first page is chosen only after the permanent workers have started.
    chooseFirstPage(*properties,
                    [properties] { threads.startWorker(ThreadManager::CHECKLOGIN, properties); });

    applicationdelegate delegate;
    delegate.init(properties->mainWindow(), properties->mainData(), properties);
    QObject::connect(&app, &QGuiApplication::applicationStateChanged, &delegate,
                     &applicationdelegate::onApplicationStateChanged);

    qCDebug(lcCore) << "main finalize init";
    const int status = app.exec();
    // ::exit runs the static destructors, ThreadManager's among them, and never returns.
    qCDebug(lcCore) << "Crash detected !";
    ::exit(status);
}
