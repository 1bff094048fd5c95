#pragma once

#include <QObject>
#include <functional>

class PropertiesManager;

// Follows the application's state: tells the front end whether it is in the
// foreground, and after an absence of more than two minutes stops any radio
// transmission and reloads the page on screen.
class applicationdelegate : public QObject
{
    Q_OBJECT
public:
    using Clock = std::function<qint64()>; // seconds since the Unix epoch
    static constexpr qint64 ReloadAfterSeconds = 120;

    explicit applicationdelegate(QObject *parent = nullptr);

    void init(QObject *mainWindow, QObject *mainData, PropertiesManager *properties,
              Clock clock = {});
    qint64 lastSeen() const { return m_lastSeen; }

public slots:
    void onApplicationStateChanged(Qt::ApplicationState applicationState);
    void onAboutToQuit();

private:
    QObject *m_mainWindow = nullptr;
    QObject *m_mainData = nullptr;
    PropertiesManager *m_properties = nullptr;
    qint64 m_lastSeen = 0;
    Clock m_clock;
};
