#include "form.h"

#include <QByteArray>

namespace {

QString decode(const QByteArray &raw)
{
    QByteArray spaced = raw;
    spaced.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(spaced));
}

} // namespace

QHash<QString, QString> Form::parse(const std::string &body)
{
    QHash<QString, QString> fields;
    const QByteArray bytes = QByteArray::fromStdString(body);
    for (const QByteArray &pair : bytes.split('&')) {
        if (pair.isEmpty())
            continue;
        const int eq = pair.indexOf('=');
        const QByteArray key = eq < 0 ? pair : pair.left(eq);
        const QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        fields.insert(decode(key), decode(value));
    }
    return fields;
}
