#pragma once

#include <QHash>
#include <QString>

// Rules every request's form obeys before any handler sees it.
namespace InputRules {
// The name of the first field whose name or value holds a control character
// (NUL, escape, DEL, ...); tab, line feed and carriage return are text.
// Empty when the form is clean.
QString fieldWithControlCharacter(const QHash<QString, QString> &form);
} // namespace InputRules
