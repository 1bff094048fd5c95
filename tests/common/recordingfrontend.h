#pragma once

#include <QMutex>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>
#include <memory>

// Stand-ins for the main window and mainData: real QML objects whose
// functions (untyped parameters, as the front end declares them) record every
// call in one list, so tests check names, targets, arguments and their order.
// setProperty stores and getProperty returns the stored value. Extra mainData
// functions (the "fill" callbacks a test names) take one argument.
class RecordingFrontEnd : public QObject
{
    Q_OBJECT
public:
    struct Call
    {
        QString target; // "mainWindow" or "mainData"
        QString name;
        QVariantList args;
        // "mainData.setProperty(driver_id,42)"
        QString text() const;
    };

    explicit RecordingFrontEnd(const QStringList &extraDataFunctions = {});
    ~RecordingFrontEnd() override;

    QObject *mainWindow() const { return m_window.get(); }
    QObject *mainData() const { return m_data; }
    // Sets what getProperty returns on `target` without recording a call.
    // Call it on the main thread.
    static void seed(QObject *target, const QString &prop, const QVariant &value);

    QList<Call> calls() const;
    QStringList texts() const; // every call as text
    QStringList names() const; // "mainData.hideLoaders", …
    QList<Call> callsNamed(const QString &name) const;
    int count(const QString &name) const;
    void clear();

    Q_INVOKABLE QVariant record(const QString &target, const QString &name,
                                const QVariantList &args);

private:
    QQmlEngine m_engine;
    std::unique_ptr<QObject> m_window;
    QObject *m_data = nullptr;
    mutable QMutex m_mutex;
    QList<Call> m_calls;
};
