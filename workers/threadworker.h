#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <memory>

class PropertiesManager;
class WorkerPacing;
namespace PositionReport {
class Sender;
}

// The one worker class: each object lives in a thread of its own and its slots
// are the background jobs. A data worker runs the one action in `datas` and
// emits finished(), which ends its thread; the login check does the same.
// Endless jobs pace themselves with pause() and end when stopRequested().
class ThreadWorker : public QObject
{
    Q_OBJECT
public:
    explicit ThreadWorker(QObject *parent = nullptr);

    void setPropertiesManager(PropertiesManager *properties) { m_properties = properties; }
    PropertiesManager *propertiesManager() const { return m_properties; }
    void setDatas(const QVariant &datas) { m_datas = datas; }
    QVariant datas() const { return m_datas; }
    QString applicationName() const { return m_appName; }

    // Endless jobs: the pacing shared with the thread manager.
    void setPacing(std::shared_ptr<WorkerPacing> pacing) { m_pacing = std::move(pacing); }
    bool pause(int ms);
    bool stopRequested() const;

    // The time limit of every request this worker sends; tests shorten it.
    static void setRequestTimeout(int ms);
    static int requestTimeout();

    // Runs one pass of a job under the guard that logs any exception in one
    // debug line and lets the job go on. False when something was caught.
    static bool guarded(const std::function<void()> &body);

    // One pass of each endless job; each returns how long to pause before the next.
    int positionPass(PositionReport::Sender &registry);
    int loginRefreshPass();
    int notificationPass();

signals:
    void finished();

public slots:
    void gestureGps();
    void getTokenForNotif();
    void checkNotif();
    void checkLogin();
    void dataOneWorker(bool emiting);
    void dataOneWorker();
    void dataTwoWorker(bool emiting);
    void dataTwoWorker();
    bool checkAPIResult(QJsonObject json);
    QJsonObject ObjectFromString(QString in);
    double deg2rad(double deg);
    double rad2deg(double rad);
    double distanceEarth(double lat1d, double lon1d, double lat2d, double lon2d);

private:
    QObject *mainData() const;
    QObject *mainWindow() const;
    QJsonObject post(const QVariantMap &form) const;

    void runDataOne(QVariantMap form);
    void runGeneric(const QVariantMap &form);
    void runDashboard(const QVariantMap &form);
    void runCustomerRecord(const QVariantMap &form);
    void runDriverLogin(const QVariantMap &form);
    void runCustomerLogin(const QVariantMap &form);
    void runRegister(const QVariantMap &form);
    void chain(const QVariantMap &form);
    void startRadioIfWanted(const QJsonObject &answer);

    PropertiesManager *m_properties = nullptr;
    QVariant m_datas;
    QString m_appName;
    std::shared_ptr<WorkerPacing> m_pacing;
};
