#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

// The context shared by the bridge and the workers: the two front-end objects
// that native code calls, and the names of the requests whose data worker is
// running (kept on the main thread by the thread manager).
class PropertiesManager : public QObject
{
    Q_OBJECT
public:
    PropertiesManager(QObject *mainWindow, QObject *mainData, QObject *parent = nullptr)
        : QObject(parent), m_mainData(mainData), m_mainWindow(mainWindow)
    {}

    QObject *mainData() const { return m_mainData; }
    QObject *mainWindow() const { return m_mainWindow; }
    QStringList &runningActions() { return m_runningActions; }

private:
    QPointer<QObject> m_mainData;
    QPointer<QObject> m_mainWindow;
    QStringList m_runningActions;
};
