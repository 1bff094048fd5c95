#pragma once

#include <QString>

class Database;

// The demo taxi group: drivers in every status, a customer, orders in every
// list, a day of calls, messages, notes, clients, addresses and invoices.
namespace Seed {
inline constexpr char DriverPhone[] = "0611223344";
inline constexpr char DriverPassword[] = "demo-taxi";
inline constexpr char CustomerPhone[] = "0655443322";
inline constexpr char CustomerPassword[] = "demo-client";

void fill(const Database &db);
QString credentialsText();
} // namespace Seed
