/*
 * Reads and checks a request's form fields for handlers, throwing ClientError with a French
 * message when a field is missing or malformed, and builds the JSON reply envelopes. Both
 * envelopes carry the status as text, and error() repeats its message inside an errors array.
 */
#include "context.h"

#include <QRegularExpression>

QString Context::required(const QString &name) const
{
    const QString value = form.value(name);
    // A field holding only whitespace counts as missing, but the untrimmed value is what gets
    // returned.
    if (value.trimmed().isEmpty())
        throw ClientError(QStringLiteral("Le champ « %1 » est obligatoire.").arg(name));
    return value;
}

qint64 Context::id(const QString &name) const
{
    const QString value = required(name).trimmed();
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    // Trailing text or a minus sign fails, so "42abc" and "-3" are refused; " 42 " gives 42
    // because the value was trimmed.
    if (!ok || number < 0)
        throw ClientError(QStringLiteral("Le champ « %1 » doit être un nombre entier.").arg(name));
    return number;
}

qint64 Context::integer(const QString &name, qint64 fallback) const
{
    bool ok = false;
    const qint64 number = form.value(name).trimmed().toLongLong(&ok);
    // Unlike id(), a missing or malformed field silently gives the fallback, and negative numbers
    // pass.
    return ok ? number : fallback;
}

QString Context::coordinate(const QString &name, double limit, bool optional) const
{
    // Decimal text only: no exponent, "inf" or "nan", which toDouble() takes.
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]{1,3}(\\.[0-9]{1,17})?$"));
    const QString value = form.value(name).trimmed();
    if (value.isEmpty() && optional)
        return value;
    // The pattern allows at most three digits before the point, so with limit 90 a value like
    // "95.5" passes the pattern and fails the range. A blank value without `optional` fails the
    // pattern.
    if (!decimal.match(value).hasMatch() || qAbs(value.toDouble()) > limit)
        throw ClientError(QStringLiteral("Position invalide (« %1 »).").arg(name));
    return value;
}

QPair<int, int> Context::paging(int defaultRows, int maxRows) const
{
    // rows is clamped to 1..maxRows and page to 1..100000; rows=20 and page=3 give LIMIT 20 and
    // OFFSET 40.
    int rows = int(qBound<qint64>(1, integer(QStringLiteral("rows"), defaultRows), maxRows));
    const qint64 page = qBound<qint64>(1, integer(QStringLiteral("page"), 1), 100000);
    return {rows, int((page - 1) * rows)};
}

QString Context::stamp() const
{
    return now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QJsonObject Reply::ok(const QJsonValue &data, const QString &message)
{
    QJsonObject reply{{QStringLiteral("status"), QStringLiteral("200")},
                      {QStringLiteral("data"), data}};
    if (!message.isEmpty())
        reply.insert(QStringLiteral("message"), message);
    return reply;
}

QJsonObject Reply::error(const QString &message, const QString &status)
{
    return QJsonObject{
        {QStringLiteral("status"), status},
        {QStringLiteral("message"), message},
        {QStringLiteral("error"), true},
        {QStringLiteral("errors"), QJsonArray{QJsonObject{{QStringLiteral("message"), message}}}},
    };
}
