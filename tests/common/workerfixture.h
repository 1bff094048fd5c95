#pragma once

#include "api/apiresult.h"
#include "core/propertiesmanager.h"
#include "core/settingsstore.h"
#include "recordingfrontend.h"
#include "testhttpserver.h"

#include <QFile>
#include <QJsonDocument>
#include <QPointer>
#include <QTest>
#include <QThread>

// What a worker test needs: the loopback API server as the API base URL, the
// recording front end, the properties manager over it, a fresh settings file
// and an application that counts as active.
struct WorkerFixture
{
    TestHttpServer server;
    RecordingFrontEnd frontEnd;
    PropertiesManager properties;

    explicit WorkerFixture(const QStringList &fillFunctions = {})
        : frontEnd(fillFunctions), properties(frontEnd.mainWindow(), frontEnd.mainData())
    {
        qputenv("KORRIVANTO_API_URL", server.baseUrl().toUtf8());
        QFile::remove(SettingsStore::filePath());
        ApiResult::setActiveSource([] { return true; });
    }
    ~WorkerFixture() { ApiResult::setActiveSource({}); }

    // Waits, serving the workers' front-end calls, until no data worker runs.
    bool waitForIdle(int timeoutMs = 10000)
    {
        return QTest::qWaitFor([this] { return properties.runningActions().isEmpty(); }, timeoutMs);
    }

    // Waits until a worker's thread has ended and deleted itself.
    static bool waitForThread(QThread *thread, int timeoutMs = 10000)
    {
        QPointer<QThread> guard(thread);
        return QTest::qWaitFor([&guard] { return guard.isNull(); }, timeoutMs);
    }

    // The JSON text of the first argument of a recorded call.
    static QJsonObject jsonArgument(const RecordingFrontEnd::Call &call)
    {
        return QJsonDocument::fromJson(call.args.value(0).toString().toUtf8()).object();
    }
};
