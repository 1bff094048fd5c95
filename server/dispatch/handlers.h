#pragma once

#include "context.h"

// Each family of requests adds its routes. Driver requests arrive at the base
// URL, customer requests at "/index_users.php".
namespace Handlers {
void addAccount(Routes &driver, Routes &customer);
void addDriver(Routes &driver);
void addOrders(Routes &driver);
void addCalls(Routes &driver);
void addMessages(Routes &driver);
void addClients(Routes &driver);
void addInvoicing(Routes &driver);
void addCustomer(Routes &customer);

// Shared by several families.
QJsonArray orderRows(const Context &c, const QString &where, const QVariantList &params,
                     const QString &orderBy, int limit, int offset);
void addHistory(const Context &c, qint64 orderId, const QString &action);
QString driverName(const Context &c, qint64 driverId);
QJsonArray callRows(const Context &c, const QString &where, const QVariantList &params, int limit,
                    int offset);
QString newToken(const Context &c, qint64 accountId);
QJsonObject dashboard(const Context &c);
} // namespace Handlers
