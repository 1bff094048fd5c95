/*
 * Scans each key and value of a form for control characters and returns the first offending field
 * name, in QHash iteration order.
 */
#include "inputrules.h"

namespace {

bool hasControlCharacter(const QString &text)
{
    for (const QChar ch : text) {
        const ushort u = ch.unicode();
        // DEL and the C1 range 0x80–0x9f count as well.
        if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || (u >= 0x7f && u < 0xa0))
            return true;
    }
    return false;
}

} // namespace

QString InputRules::fieldWithControlCharacter(const QHash<QString, QString> &form)
{
    for (auto it = form.begin(); it != form.end(); ++it)
        if (hasControlCharacter(it.key()) || hasControlCharacter(it.value()))
            return it.key();
    return QString();
}
