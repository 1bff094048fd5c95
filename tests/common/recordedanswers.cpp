/*
 * Reads recorded server answers from the JSON files in the answers directory, and compares the
 * JSON shape of a live answer with a recorded one. shapeDifferences walks both values together,
 * recursing through object members and array rows. It extends a dotted path as it goes, so each
 * difference line says where it lies. RecordedAnswerSource::get loads a record and adds the answer
 * as compact JSON text for QML.
 */
#include "recordedanswers.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Undefined falls through to "nothing", so a value that is absent still gets a printable type
// name.
QString typeName(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return QStringLiteral("bool");
    case QJsonValue::Double:
        return QStringLiteral("number");
    case QJsonValue::String:
        return QStringLiteral("string");
    case QJsonValue::Array:
        return QStringLiteral("array");
    case QJsonValue::Object:
        return QStringLiteral("object");
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("nothing");
}

} // namespace

QStringList RecordedAnswers::names()
{
    QStringList names;
    const QStringList files = QDir(QStringLiteral(KORRIVANTO_ANSWERS_DIR))
                                  .entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QString &file : files)
        names << file.chopped(5);
    return names;
}

QJsonObject RecordedAnswers::load(const QString &name)
{
    QFile file(QStringLiteral(KORRIVANTO_ANSWERS_DIR "/") + name + QStringLiteral(".json"));
    // A missing or unreadable file gives an empty object. So does text that is not a JSON object,
    // because object() of such a document is empty.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QStringList RecordedAnswers::shapeDifferences(const QJsonValue &recorded, const QJsonValue &actual,
                                              const QString &path)
{
    // A type mismatch ends the walk at this path with a single line. For example, a number
    // recorded where a string now stands gives "answer.id: number recorded, string now".
    if (recorded.type() != actual.type())
        return {path + QStringLiteral(": ") + typeName(recorded) + QStringLiteral(" recorded, ") +
                typeName(actual) + QStringLiteral(" now")};
    QStringList differences;
    if (recorded.isObject()) {
        const QJsonObject expected = recorded.toObject(), now = actual.toObject();
        // Only members on the recorded side are checked, so extra members in the actual answer are
        // never differences.
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            const QString member = path + QLatin1Char('.') + it.key();
            if (!now.contains(it.key()))
                differences << member + QStringLiteral(": missing");
            else
                differences << shapeDifferences(it.value(), now.value(it.key()), member);
        }
    } else if (recorded.isArray() && !recorded.toArray().isEmpty()) {
        const QJsonArray now = actual.toArray();
        if (now.isEmpty())
            differences << path + QStringLiteral(": no rows now");
        // Every actual row is held to the first recorded row. Three rows now give paths
        // answer.data[0] to answer.data[2], each with its own lines.
        for (int i = 0; i < now.size(); ++i)
            differences << shapeDifferences(recorded.toArray().first(), now.at(i),
                                            path + QStringLiteral("[%1]").arg(i));
    }
    return differences;
}

QVariantMap RecordedAnswerSource::get(const QString &name) const
{
    const QJsonObject record = RecordedAnswers::load(name);
    // If "answer" is absent or is not an object, toObject() gives an empty object and text becomes
    // "{}".
    QVariantMap result = record.toVariantMap();
    result.insert(QStringLiteral("text"),
                  QString::fromUtf8(QJsonDocument(record.value(QLatin1String("answer")).toObject())
                                        .toJson(QJsonDocument::Compact)));
    return result;
}
