#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <functional>

class QObject;

// Turns an API answer into front-end events and decides whether its caller may
// use the answer. Runs on worker threads: every event is a blocking call on
// the main thread.
namespace ApiResult {

// Whether the application counts as active; some events are shown only then.
// Tests replace the source; an empty function restores the GUI application's state.
using ActiveSource = std::function<bool()>;
void setActiveSource(ActiveSource source);
bool applicationActive();

bool check(const QJsonObject &json, QObject *mainData, QObject *mainWindow);

// Tolerant parsers: bad input gives {"errorcustom": true} / an empty array.
QJsonObject objectFromString(const QString &in);
QJsonArray arrayFromString(const QString &in);

} // namespace ApiResult
