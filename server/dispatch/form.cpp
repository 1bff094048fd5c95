#include "form.h"

#include <QByteArray>

namespace {

QString decode(const QByteArray &raw)
{
    QByteArray spaced = raw;
    spaced.replace('+', ' ');
    // With the size given, a %00 stays in the text (Qt would stop at it) and
    // the input rules refuse it instead of a value cut short.
    const QByteArray bytes = QByteArray::fromPercentEncoding(spaced);
    return QString::fromUtf8(bytes.constData(), bytes.size());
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
