#pragma once

#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// The recorded server answers of tests/data/answers/, one JSON file each:
//   {"request": {form the client sends}, "fill": "store function", "answer": {envelope}}
// The store tests feed each answer to its fill function; the stand-in server's
// contract test asks the request again and checks the answer keeps the
// recorded shape, so the two cannot drift apart.
namespace RecordedAnswers {

// The names of the recorded answers (file names without ".json"), sorted.
QStringList names();

// The whole record; an empty object when there is none of that name.
QJsonObject load(const QString &name);

// Where `actual` lacks a member of `recorded` or holds it with another JSON
// type, one line per difference ("data[0].idc: missing"). Rows of an array
// are each held to the recorded array's first row.
QStringList shapeDifferences(const QJsonValue &recorded, const QJsonValue &actual,
                             const QString &path = QStringLiteral("answer"));

} // namespace RecordedAnswers

// The recorded answers for QML tests (context property `recordedAnswers`):
// get(name) gives {request, fill, answer, text}, text being the answer as the
// worker hands it to the fill function.
class RecordedAnswerSource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE QStringList names() const { return RecordedAnswers::names(); }
    Q_INVOKABLE QVariantMap get(const QString &name) const;
};
