/*
 * Builds the dispatch database. Tables lists one CREATE statement per table or index, and
 * Schema::create runs them all in array order inside one db.write call, then counts accounts to
 * tell the caller whether to seed. Every statement uses IF NOT EXISTS, so create can run at each
 * start. A table that already exists is left as it is, so a column added here never reaches an
 * existing database. Relations such as group_id, account_id or order_id are plain integers with no
 * FOREIGN KEY clause, and 0 is the default meaning none, as in accepted, user_id, to_id and
 * offered_to.
 */
#include "schema.h"

#include "database.h"

namespace {

// Text columns hold what clients sent, literally. Flags are "0"/"1".
const char *const Tables[] = {
    R"(CREATE TABLE IF NOT EXISTS groups (
        id INTEGER PRIMARY KEY, name TEXT NOT NULL, city TEXT NOT NULL DEFAULT '',
        overflow_group_id INTEGER NOT NULL DEFAULT 0, is_public INTEGER NOT NULL DEFAULT 1))",
    // Drivers and customers. kind: 'driver' or 'customer'.
    R"(CREATE TABLE IF NOT EXISTS accounts (
        id INTEGER PRIMARY KEY, kind TEXT NOT NULL, phone TEXT NOT NULL, email TEXT NOT NULL DEFAULT '',
        password_hash TEXT NOT NULL, firstname TEXT NOT NULL DEFAULT '', lastname TEXT NOT NULL DEFAULT '',
        surname TEXT NOT NULL DEFAULT '', civ TEXT NOT NULL DEFAULT '1', group_id INTEGER NOT NULL DEFAULT 0,
        status TEXT NOT NULL DEFAULT 'offline', super_standard TEXT NOT NULL DEFAULT '0',
        standard TEXT NOT NULL DEFAULT 'off', latitude TEXT NOT NULL DEFAULT '', longitude TEXT NOT NULL DEFAULT '',
        status_updated_at TEXT NOT NULL DEFAULT '', picture TEXT NOT NULL DEFAULT '',
        car_picture TEXT NOT NULL DEFAULT '', note TEXT NOT NULL DEFAULT '4.8',
        profile TEXT NOT NULL DEFAULT '{}', extra TEXT NOT NULL DEFAULT '{}', display TEXT NOT NULL DEFAULT '{}',
        letaxi TEXT NOT NULL DEFAULT '{}', created_at TEXT NOT NULL DEFAULT '',
        UNIQUE(kind, phone)))",
    R"(CREATE TABLE IF NOT EXISTS sessions (
        token TEXT PRIMARY KEY, account_id INTEGER NOT NULL, created_at INTEGER NOT NULL,
        expires_at INTEGER NOT NULL, push_token TEXT NOT NULL DEFAULT '', device_type TEXT NOT NULL DEFAULT '',
        push_registered_at INTEGER NOT NULL DEFAULT 0))",
    // source: internal, karhoo, francetaxi, galacsi, ima, letaxi, extern.
    // status: incoming, running, ready, onboard, finished, canceled.
    R"(CREATE TABLE IF NOT EXISTS orders (
        id INTEGER PRIMARY KEY, group_id INTEGER NOT NULL, source TEXT NOT NULL DEFAULT 'internal',
        job_type TEXT NOT NULL DEFAULT 'scheduled', date TEXT NOT NULL, hour TEXT NOT NULL,
        origin TEXT NOT NULL DEFAULT '', origin_lat TEXT NOT NULL DEFAULT '', origin_lon TEXT NOT NULL DEFAULT '',
        dest TEXT NOT NULL DEFAULT '', dest_lat TEXT NOT NULL DEFAULT '', dest_lon TEXT NOT NULL DEFAULT '',
        firstname TEXT NOT NULL DEFAULT '', lastname TEXT NOT NULL DEFAULT '', email TEXT NOT NULL DEFAULT '',
        phone TEXT NOT NULL DEFAULT '', civ TEXT NOT NULL DEFAULT '', obs TEXT NOT NULL DEFAULT '',
        payment TEXT NOT NULL DEFAULT '1', status TEXT NOT NULL DEFAULT 'incoming',
        accepted INTEGER NOT NULL DEFAULT 0, client_id INTEGER NOT NULL DEFAULT 0,
        user_id INTEGER NOT NULL DEFAULT 0, call_id INTEGER NOT NULL DEFAULT 0,
        people TEXT NOT NULL DEFAULT '1', children TEXT NOT NULL DEFAULT '0', suitcase TEXT NOT NULL DEFAULT '0',
        private_job TEXT NOT NULL DEFAULT '0', deb TEXT NOT NULL DEFAULT '0', distance TEXT NOT NULL DEFAULT '0',
        price TEXT NOT NULL DEFAULT '', estimate TEXT NOT NULL DEFAULT '', sector TEXT NOT NULL DEFAULT '0',
        company_id TEXT NOT NULL DEFAULT '', nb_tickets TEXT NOT NULL DEFAULT '', peage TEXT NOT NULL DEFAULT '',
        price_info TEXT NOT NULL DEFAULT '', cancel_reason TEXT NOT NULL DEFAULT '',
        transferred_from INTEGER NOT NULL DEFAULT 0, offered_to INTEGER NOT NULL DEFAULT 0,
        acceptable_until TEXT NOT NULL DEFAULT '', extra TEXT NOT NULL DEFAULT '{}',
        created_at TEXT NOT NULL DEFAULT '', updated_at TEXT NOT NULL DEFAULT ''))",
    "CREATE INDEX IF NOT EXISTS orders_by_group ON orders(group_id, status)",
    "CREATE INDEX IF NOT EXISTS orders_by_driver ON orders(accepted, status)",
    R"(CREATE TABLE IF NOT EXISTS order_refusals (
        order_id INTEGER NOT NULL, driver_id INTEGER NOT NULL, PRIMARY KEY(order_id, driver_id)))",
    R"(CREATE TABLE IF NOT EXISTS order_history (
        id INTEGER PRIMARY KEY, order_id INTEGER NOT NULL, timestamp TEXT NOT NULL, action TEXT NOT NULL))",
    "CREATE INDEX IF NOT EXISTS history_by_order ON order_history(order_id)",
    R"(CREATE TABLE IF NOT EXISTS calls (
        id INTEGER PRIMARY KEY, group_id INTEGER NOT NULL, tel_client TEXT NOT NULL DEFAULT '',
        firstname TEXT NOT NULL DEFAULT '', lastname TEXT NOT NULL DEFAULT '', user_id INTEGER NOT NULL DEFAULT 0,
        timestamp_incomming_call TEXT NOT NULL DEFAULT '', driver_id INTEGER NOT NULL DEFAULT 0,
        timestamp_taxi_decroche TEXT NOT NULL DEFAULT '', taxi_raccroche_timestamp TEXT NOT NULL DEFAULT '',
        duration TEXT NOT NULL DEFAULT '0', waiting_time TEXT NOT NULL DEFAULT '0',
        filename TEXT NOT NULL DEFAULT '', status TEXT NOT NULL DEFAULT '', deb TEXT NOT NULL DEFAULT '0',
        report_status TEXT NOT NULL DEFAULT ''))",
    R"(CREATE TABLE IF NOT EXISTS call_listeners (
        id INTEGER PRIMARY KEY, call_id INTEGER NOT NULL, driver_id INTEGER NOT NULL, timestamp TEXT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS calls_to_handle (
        id INTEGER PRIMARY KEY, call_id INTEGER NOT NULL, group_id INTEGER NOT NULL, driver_id INTEGER NOT NULL,
        name TEXT NOT NULL DEFAULT '', timestamp TEXT NOT NULL DEFAULT '', UNIQUE(call_id, group_id)))",
    R"(CREATE TABLE IF NOT EXISTS call_requests (
        id INTEGER PRIMARY KEY, group_id INTEGER NOT NULL, driver_id INTEGER NOT NULL,
        client_number TEXT NOT NULL, created_at TEXT NOT NULL, done TEXT NOT NULL DEFAULT '0'))",
    R"(CREATE TABLE IF NOT EXISTS messages (
        id INTEGER PRIMARY KEY, group_id INTEGER NOT NULL, from_id INTEGER NOT NULL, to_id INTEGER NOT NULL DEFAULT 0,
        text TEXT NOT NULL, timestamp TEXT NOT NULL, read TEXT NOT NULL DEFAULT '0'))",
    R"(CREATE TABLE IF NOT EXISTS notifications (
        id INTEGER PRIMARY KEY, driver_id INTEGER NOT NULL, subject TEXT NOT NULL, message TEXT NOT NULL,
        timestamp TEXT NOT NULL, read TEXT NOT NULL DEFAULT '0', type TEXT NOT NULL DEFAULT 'info'))",
    R"(CREATE TABLE IF NOT EXISTS notes (
        id INTEGER PRIMARY KEY, driver_id INTEGER NOT NULL, title TEXT NOT NULL, content TEXT NOT NULL,
        created_at TEXT NOT NULL, updated_at TEXT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS clients (
        id INTEGER PRIMARY KEY, group_id INTEGER NOT NULL, firstname TEXT NOT NULL DEFAULT '',
        lastname TEXT NOT NULL DEFAULT '', email TEXT NOT NULL DEFAULT '', phone TEXT NOT NULL DEFAULT '',
        civ TEXT NOT NULL DEFAULT '1', base_address TEXT NOT NULL DEFAULT '', blacklist TEXT NOT NULL DEFAULT '0',
        picture TEXT NOT NULL DEFAULT ''))",
    R"(CREATE TABLE IF NOT EXISTS address_cats (
        id INTEGER PRIMARY KEY, group_id INTEGER NOT NULL, name TEXT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS driver_addresses (
        id INTEGER PRIMARY KEY, group_id INTEGER NOT NULL, driver_id INTEGER NOT NULL, cat_id INTEGER NOT NULL,
        name TEXT NOT NULL, address TEXT NOT NULL, lat TEXT NOT NULL DEFAULT '', lng TEXT NOT NULL DEFAULT ''))",
    R"(CREATE TABLE IF NOT EXISTS customer_addresses (
        id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL, name TEXT NOT NULL, address TEXT NOT NULL,
        lat TEXT NOT NULL DEFAULT '', lng TEXT NOT NULL DEFAULT ''))",
    // Only the last four digits of a card are kept.
    R"(CREATE TABLE IF NOT EXISTS cards (
        id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL UNIQUE, last4 TEXT NOT NULL, validity TEXT NOT NULL,
        state TEXT NOT NULL DEFAULT 'pending'))",
    R"(CREATE TABLE IF NOT EXISTS invitations (
        id INTEGER PRIMARY KEY, inviter_id INTEGER NOT NULL, invitee_id INTEGER NOT NULL DEFAULT 0,
        invitee_phone TEXT NOT NULL, type TEXT NOT NULL, status TEXT NOT NULL DEFAULT 'pending',
        created_at TEXT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS invoices (
        id INTEGER PRIMARY KEY, driver_id INTEGER NOT NULL, order_id INTEGER NOT NULL DEFAULT 0,
        number TEXT NOT NULL, ttc TEXT NOT NULL, timestamp TEXT NOT NULL, invoice_type TEXT NOT NULL DEFAULT '1',
        paid TEXT NOT NULL DEFAULT '0', cb_fees TEXT NOT NULL DEFAULT '0', account TEXT NOT NULL DEFAULT '',
        sent_at TEXT NOT NULL DEFAULT ''))",
    // Card payments of rides; state: accepted, refused, pending (awaiting 3-D Secure).
    R"(CREATE TABLE IF NOT EXISTS card_transactions (
        id INTEGER PRIMARY KEY, driver_id INTEGER NOT NULL DEFAULT 0, user_id INTEGER NOT NULL DEFAULT 0,
        order_id INTEGER NOT NULL DEFAULT 0, amount TEXT NOT NULL, fees TEXT NOT NULL DEFAULT '0',
        info TEXT NOT NULL DEFAULT '', peages TEXT NOT NULL DEFAULT '', kind TEXT NOT NULL DEFAULT 'payment',
        state TEXT NOT NULL, ref TEXT NOT NULL DEFAULT '', timestamp TEXT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS companies (
        id INTEGER PRIMARY KEY, group_id INTEGER NOT NULL, name TEXT NOT NULL, remise TEXT NOT NULL DEFAULT '',
        franchise_amount TEXT NOT NULL DEFAULT ''))",
    R"(CREATE TABLE IF NOT EXISTS sectors (
        id INTEGER PRIMARY KEY, group_id INTEGER NOT NULL, name TEXT NOT NULL, coordinates TEXT NOT NULL DEFAULT '[]'))",
    R"(CREATE TABLE IF NOT EXISTS stations (
        id INTEGER PRIMARY KEY, group_id INTEGER NOT NULL, name TEXT NOT NULL, lat TEXT NOT NULL, lng TEXT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS vitale_reports (
        id INTEGER PRIMARY KEY, order_id INTEGER NOT NULL, driver_id INTEGER NOT NULL, data TEXT NOT NULL,
        created_at TEXT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS pictures (
        id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, account_id INTEGER NOT NULL, purpose TEXT NOT NULL,
        created_at TEXT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS captchas (
        driver_id INTEGER PRIMARY KEY, answer TEXT NOT NULL, name TEXT NOT NULL, created_at INTEGER NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS positions (
        id INTEGER PRIMARY KEY, driver_id INTEGER NOT NULL, lat TEXT NOT NULL, lng TEXT NOT NULL,
        timestamp TEXT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS password_resets (
        id INTEGER PRIMARY KEY, account_id INTEGER NOT NULL, created_at TEXT NOT NULL))",
};

} // namespace

// Uniqueness is the only rule the schema keeps between rows. accounts allow one phone per kind, so
// a driver and a customer may share a number. cards hold one row per user, and captchas one row
// per driver, keyed by driver_id. order_refusals hold one row per order and driver,
// calls_to_handle one row per call and group, and pictures one row per name. An insert that breaks
// one of these is rejected by the database.
bool Schema::create(const Database &db)
{
    // The loop runs inside the write callback and the count after it, so the count sees every
    // table, accounts included, already made. Numbers that clients send, such as prices, distances
    // and flags, live in TEXT columns and are compared as text: a flag must be exactly "1" to
    // count, as Rules::reaches requires of orders.deb.
    db.write([&] {
        // Array order is execution order, so each CREATE INDEX must stay after the table it
        // indexes: orders_by_group and orders_by_driver follow orders, and history_by_order
        // follows order_history. The orders indexes lead with group_id or accepted, then status,
        // so lookups by group or by holding driver, optionally narrowed by status, can use them.
        for (const char *sql : Tables)
            db.exec(QString::fromUtf8(sql));
    });
    // The seed is one transaction: without accounts there is no demo data.
    return db.number(QStringLiteral("SELECT count(*) FROM accounts")) == 0;
}
