#pragma once

#include <QHash>
#include <QString>

// An application/x-www-form-urlencoded body: '%XX' escapes, '+' for a space
// (the client escapes a literal plus as %2B). A key sent twice keeps its last
// value, so the client's own "secret" item, sent last, is the one checked.
namespace Form {
QHash<QString, QString> parse(const std::string &body);
}
