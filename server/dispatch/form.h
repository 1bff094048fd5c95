#pragma once

#include <QHash>
#include <QString>

// The client posts QUrlQuery text: '%XX' escapes, '&' and '=' escaped inside
// values, but '+' left as it is, so '+' is a literal plus (phone numbers), not
// a space. A key sent twice keeps its last value.
namespace Form {
QHash<QString, QString> parse(const std::string &body);
}
