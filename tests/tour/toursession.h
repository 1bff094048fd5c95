#pragma once

#include "core/qmlurlinterceptor.h"
#include "recordingcm.h"

#include <QImage>
#include <QJSValue>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <memory>

// The real main window with a recording `cm` (nothing leaves the process),
// driven through the stops of Tour.qml. Shared by the screenshot tour and the
// layout check, so that a screen added to the tour is checked too.
class TourSession : public QObject
{
    Q_OBJECT
public:
    explicit TourSession(const QString &tourFile);
    ~TourSession() override;

    // Empty when the window and the tour loaded; otherwise what went wrong.
    QString error() const { return m_error; }
    QQuickWindow *window() const { return m_window; }
    QObject *store() const { return m_store; }
    QObject *tour() const { return m_tour.get(); }

    int stopCount() const;
    QString stopName(int index) const;
    // Prepares the stop, shows its page or tab and lets slides and fades
    // settle. Returns an error text, or an empty one.
    QString runStop(int index);
    // What is on screen, read back from the screen as a person sees it (the
    // software scene graph cannot read its own window back).
    QImage grab() const;
    // Waits until the window has drawn a frame with the current state.
    bool waitForFrame(int timeoutMs = 2000);

    // Finds an item on screen by objectName.
    Q_INVOKABLE QQuickItem *item(const QString &name) const;

private:
    RecordingCm m_cm;
    QQmlApplicationEngine m_engine;
    QQuickWindow *m_window = nullptr;
    QObject *m_store = nullptr;
    std::unique_ptr<QObject> m_tour;
    QJSValue m_stops;
    QString m_error;
};
