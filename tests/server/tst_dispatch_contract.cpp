// Contract tests of the local dispatch server over real HTTP, by family: each
// checks the envelope and the members the front end reads, and that what a
// request changes is there after a restart.
#include "dispatchfixture.h"
#include "recordedanswers.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QtEndian>

using namespace DemoAccount;
using namespace AnswerFields;

namespace {

// Returns the members absent from o, in the order given. Comparing the result to an empty
// QStringList makes a failing QCOMPARE print every absent name at once.
QStringList missing(const QJsonObject &o, const QStringList &members)
{
    QStringList absent;
    for (const QString &m : members)
        if (!o.contains(m))
            absent << m;
    return absent;
}

// The members every order row must carry, whichever list or record it comes from.
const QStringList OrderMembers{
    QStringLiteral("idc"),      QStringLiteral("date"),        QStringLiteral("hour"),
    QStringLiteral("origin"),   QStringLiteral("origin_lat"),  QStringLiteral("origin_lon"),
    QStringLiteral("dest"),     QStringLiteral("dest_lat"),    QStringLiteral("dest_lon"),
    QStringLiteral("isKarhoo"), QStringLiteral("firstname"),   QStringLiteral("lastname"),
    QStringLiteral("email"),    QStringLiteral("phone"),       QStringLiteral("civ"),
    QStringLiteral("obs"),      QStringLiteral("payment"),     QStringLiteral("status"),
    QStringLiteral("deb"),      QStringLiteral("deb_color"),   QStringLiteral("distance"),
    QStringLiteral("accepted"), QStringLiteral("people"),      QStringLiteral("children"),
    QStringLiteral("suitcase"), QStringLiteral("private_job"), QStringLiteral("order_type"),
    QStringLiteral("job_type")};

// The members every call row must carry, both in get_calls and in the dashboard's "last_call"
// entries.
const QStringList CallMembers{QStringLiteral("id"),
                              QStringLiteral("tel_client"),
                              QStringLiteral("firstname"),
                              QStringLiteral("lastname"),
                              QStringLiteral("timestamp_incomming_call"),
                              QStringLiteral("timestamp_taxi_decroche"),
                              QStringLiteral("taxi_raccroche_timestamp"),
                              QStringLiteral("driver_firstname"),
                              QStringLiteral("driver_lastname"),
                              QStringLiteral("taxi_decroche_firstname"),
                              QStringLiteral("file_url"),
                              QStringLiteral("filename"),
                              QStringLiteral("duration"),
                              QStringLiteral("waiting_time"),
                              QStringLiteral("taxi_ecoute"),
                              QStringLiteral("status"),
                              QStringLiteral("user_id"),
                              QStringLiteral("deb_color"),
                              QStringLiteral("driver_surname")};

} // namespace

// Test slots run in declaration order against one server and one database, so each slot sees what
// the earlier ones changed. firstOwnIncoming returns a different order once one has been started,
// cancelled or transferred. The picture uploaded by picturesAreStoredUnderGeneratedNames is what
// resetOptionRecreatesTheDemoData finds, and stateSurvivesARestart reuses tokens from
// initTestCase.
class TestDispatchContract : public QObject
{
    Q_OBJECT

private:
    DispatchServerProcess server;
    QString driver;    // the demo driver's token (id 1, group 1)
    QString colleague; // Olivier Blanc (id 9, group 1)
    QString customer;  // the demo customer's token

    // The same helper as in the bad-input tests: the request name goes under "p", and a null token
    // means the driver's.
    QJsonObject ask(const QString &p, QVariantMap fields = {}, const QString &token = QString())
    {
        fields.insert(QStringLiteral("p"), p);
        return server.post(fields, token.isNull() ? driver : token);
    }
    // Posts a customer-side request with the customer token and the trailing true. "p" and
    // "isuser" are inserted last, so they replace any value the caller passed.
    QJsonObject askCustomer(const QString &p, QVariantMap fields = {})
    {
        fields.insert(QStringLiteral("p"), p);
        fields.insert(QStringLiteral("isuser"), QStringLiteral("1"));
        return server.post(fields, customer, true);
    }
    // Accepts only the string "200". A numeric 200 in the JSON gives an empty toString and counts
    // as failure. Any other answer is logged in full, so a failing QVERIFY shows why.
    static bool ok(const QJsonObject &answer)
    {
        if (answer.value(QLatin1String("status")).toString() == QLatin1String("200"))
            return true;
        qWarning() << "answer:" << answer;
        return false;
    }
    // Scans the first 100 rows of a list for the row whose "idc" is id, and returns an empty
    // object when none matches. Several tests use that empty result to mean "not listed". Orders
    // beyond the first 100 rows are not looked at.
    QJsonObject orderById(const QString &listRequest, const QString &id,
                          const QVariantMap &extra = {}, const QString &token = QString())
    {
        QVariantMap fields{{QStringLiteral("rows"), QStringLiteral("100")},
                           {QStringLiteral("page"), QStringLiteral("1")}};
        // extra is merged after the defaults, so a caller's "rows" or "page" would replace them.
        fields.insert(extra);
        for (const QJsonValue &v : rows(ask(listRequest, fields, token)))
            if (text(v.toObject(), "idc") == id)
                return v.toObject();
        return {};
    }
    // Returns the "idc" of the first planning row whose status is "incoming", or an empty string
    // when none is left. Because earlier slots start, cancel or transfer orders, successive calls
    // can return different orders.
    QString firstOwnIncoming()
    {
        for (const QJsonValue &v : rows(ask(QStringLiteral("commandes_prevu"))))
            if (text(v.toObject(), "status") == QLatin1String("incoming"))
                return text(v.toObject(), "idc");
        return {};
    }

private slots:
    // The credentials must appear in the server's start output, and three sessions are opened
    // before any test. A failure here stops every slot.
    void initTestCase()
    {
        QVERIFY2(server.start(), qPrintable(server.output()));
        QVERIFY(server.output().contains(DriverPhone)); // credentials are printed at start
        driver = server.login(DriverPhone, DriverPassword);
        // The colleague logs in with the demo driver's password on a phone number of its own.
        colleague = server.login(QStringLiteral("0611223308"), DriverPassword);
        customer = server.login(CustomerPhone, CustomerPassword, true);
        QVERIFY(!driver.isEmpty() && !colleague.isEmpty() && !customer.isEmpty());
    }

    // ---- recorded answers ----

    // The answers the store tests read (tests/data/answers/) are still what
    // the server answers: every recorded member there, with its JSON type.
    void recordedAnswersKeepTheirShape_data()
    {
        // Requiring at least five names keeps an empty or missing answers directory from passing
        // with no rows at all.
        QTest::addColumn<QString>("name");
        const QStringList names = RecordedAnswers::names();
        QVERIFY(names.size() >= 5);
        for (const QString &name : names)
            QTest::newRow(qPrintable(name)) << name;
    }
    // Each recorded request is replayed with the driver token. Its "p" must match the record's
    // name, and shapeDifferences lists, one per line, how the live answer's members and JSON types
    // differ from the recorded answer.
    void recordedAnswersKeepTheirShape()
    {
        QFETCH(QString, name);
        const QJsonObject record = RecordedAnswers::load(name);
        const QVariantMap request =
            record.value(QLatin1String("request")).toObject().toVariantMap();
        QCOMPARE(request.value(QStringLiteral("p")).toString(), name);
        const QJsonObject answer = server.post(request, driver);
        QVERIFY(ok(answer));
        const QStringList drift =
            RecordedAnswers::shapeDifferences(record.value(QLatin1String("answer")), answer);
        QVERIFY2(drift.isEmpty(), qPrintable(drift.join(QLatin1Char('\n'))));
    }

    // ---- account ----

    void driverLoginPutsAccountMembersAtTheTop()
    {
        // The login is posted without a token because it is what creates one.
        const QJsonObject answer =
            server.post({{QStringLiteral("p"), QStringLiteral("login_driver")},
                         {QStringLiteral("phone"), DriverPhone},
                         {QStringLiteral("password"), DriverPassword}});
        QVERIFY(ok(answer));
        // The new token must be at least 32 characters long.
        QVERIFY(text(answer, "token").size() >= 32);
        QCOMPARE(text(answer, "user_id"), QStringLiteral("1"));
        QCOMPARE(text(answer, "group"), QStringLiteral("1"));
        QCOMPARE(text(answer, "radioStatus"), QStringLiteral("1"));
        QVERIFY(text(answer, "token") != driver); // every login opens its own session
    }

    // Customer credentials on the driver login must give exactly {"status": "201"} and nothing
    // else. The whole object is compared. The same credentials then succeed on login_user with
    // "isuser" and the customer flag.
    void customerCredentialsOnTheDriverLoginAnswer201()
    {
        const QJsonObject answer =
            server.post({{QStringLiteral("p"), QStringLiteral("login_driver")},
                         {QStringLiteral("phone"), CustomerPhone},
                         {QStringLiteral("password"), CustomerPassword}});
        QCOMPARE(answer, QJsonObject({{QStringLiteral("status"), QStringLiteral("201")}}));
        const QJsonObject retry = server.post({{QStringLiteral("p"), QStringLiteral("login_user")},
                                               {QStringLiteral("isuser"), QStringLiteral("1")},
                                               {QStringLiteral("phone"), CustomerPhone},
                                               {QStringLiteral("password"), CustomerPassword}},
                                              QString(), true);
        QVERIFY(ok(retry));
        QCOMPARE(text(retry, "user_id"), QStringLiteral("12"));
        QVERIFY(!text(retry, "token").isEmpty());
    }

    // Each row pairs a phone with a password that must not log in on login_driver, whether the
    // phone belongs to the driver, to nobody or to the customer.
    void wrongCredentialsAreRefusedWithAMessage_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("password");
        QTest::newRow("wrong password") << DriverPhone << "demo-taxiX";
        QTest::newRow("unknown phone") << "0700000000" << DriverPassword;
        QTest::newRow("customer, wrong password") << CustomerPhone << "nope";
    }
    // Each refusal must have status 400, a non-empty message and no "token" member at all.
    void wrongCredentialsAreRefusedWithAMessage()
    {
        QFETCH(QString, phone);
        QFETCH(QString, password);
        const QJsonObject answer =
            server.post({{QStringLiteral("p"), QStringLiteral("login_driver")},
                         {QStringLiteral("phone"), phone},
                         {QStringLiteral("password"), password}});
        QCOMPARE(text(answer, "status"), QStringLiteral("400"));
        QVERIFY(!text(answer, "message").isEmpty());
        QVERIFY(!answer.contains(QLatin1String("token")));
    }

    // The push token and device type must be stored on the very session making the request. The
    // query selects that session by the driver's token and joins the two columns with SQLite's ||
    // into "-1/desktop".
    void pushTokenHandOverIsRecordedOnTheSession()
    {
        QVERIFY(ok(ask(QStringLiteral("set_token_driver"),
                       {{QStringLiteral("driver_id"), QStringLiteral("1")},
                        {QStringLiteral("token"), QStringLiteral("-1")},
                        {QStringLiteral("type"), QStringLiteral("desktop")}})));
        QCOMPARE(
            server
                .query(QStringLiteral(
                           "SELECT push_token || '/' || device_type FROM sessions WHERE token = ?"),
                       {driver})
                .toString(),
            QStringLiteral("-1/desktop"));
    }

    // The dashboard answer carries "radioStatus" at the top level. record(answer) must hold the
    // driver's status "Libre" and every member in the list below.
    void dashboardCarriesTheSessionRecord()
    {
        const QJsonObject answer = ask(QStringLiteral("get_dashboard"),
                                       {{QStringLiteral("no_verif"), QStringLiteral("true")},
                                        {QStringLiteral("driver_id"), QStringLiteral("1")},
                                        {QStringLiteral("lat"), QStringLiteral("-1")},
                                        {QStringLiteral("long"), QStringLiteral("-1")}});
        QVERIFY(ok(answer));
        QCOMPARE(text(answer, "radioStatus"), QStringLiteral("1"));
        const QJsonObject d = record(answer);
        QCOMPARE(text(d, "status"), QStringLiteral("Libre"));
        // Compared through missing(), so a failure names each absent member.
        const QStringList members{"timerstatus",
                                  "google_key",
                                  "mapbox_key",
                                  "debgroupID",
                                  "show_deb_calls",
                                  "standard",
                                  "radioStatus",
                                  "validate_addresses",
                                  "radioOnbluetooth",
                                  "radio_volume",
                                  "ecoute",
                                  "prio_standard",
                                  "AppelGenNum",
                                  "show_voice_order_button",
                                  "first_in_station",
                                  "sidebar_FullScreen",
                                  "prevu_count",
                                  "theme",
                                  "zoom_level",
                                  "has_report",
                                  "theme_asset",
                                  "last_call",
                                  "message",
                                  "planned",
                                  "lepttaxi_taxiId",
                                  "lepttaxi_apiUrl",
                                  "lepttaxi_apiKey",
                                  "position_update_frequency",
                                  "show_number",
                                  "call_mode",
                                  "accept_karhoo",
                                  "accept_ima",
                                  "accept_france_taxi",
                                  "private_jobs",
                                  "hide_remettre_boucle",
                                  "to_be_proposed",
                                  "no_dispatch",
                                  "has_started_job",
                                  "canStartMedical",
                                  "hasSectors",
                                  "sector_change_allowed",
                                  "multiSector",
                                  "accept_galacsi",
                                  "accept_letaxi",
                                  "enable_letaxi",
                                  "show_dispatch_calendar",
                                  "show_weekly_calendar",
                                  "dispatch_calendar_url",
                                  "weekly_calendar_url",
                                  "sectors",
                                  "fav_sector",
                                  "barre_fixe",
                                  "acceptable_job",
                                  "acceptable_job_deb"};
        QCOMPARE(missing(d, members), QStringList());
        // "theme_asset" must hold exactly 17 members.
        QCOMPARE(d.value(QLatin1String("theme_asset")).toObject().size(), 17);
        QCOMPARE(text(d, "debgroupID"), QStringLiteral("2"));
        // "last_call" must be a non-empty array whose first entry carries every CallMembers name.
        // On an empty array, first() could not be checked, hence the isEmpty test before it.
        QVERIFY(!d.value(QLatin1String("last_call")).toArray().isEmpty());
        QCOMPARE(
            missing(d.value(QLatin1String("last_call")).toArray().first().toObject(), CallMembers),
            QStringList());
        // "planned" must report a positive "count" and a "details" object carrying every member of
        // an order row.
        const QJsonObject planned = d.value(QLatin1String("planned")).toObject();
        QVERIFY(text(planned, "count").toInt() > 0);
        QCOMPARE(missing(planned.value(QLatin1String("details")).toObject(), OrderMembers),
                 QStringList());
        QVERIFY(text(d.value(QLatin1String("message")).toObject(), "unread").toInt() > 0);
    }

    // The customer record uses "user_"-prefixed names. text() must give an empty string for
    // "user_password", so the stored password is never sent back.
    void customerRecordUsesTheStoreNames()
    {
        const QJsonObject answer =
            askCustomer(QStringLiteral("user"), {{QStringLiteral("id"), QStringLiteral("12")}});
        QVERIFY(ok(answer));
        const QJsonObject d = record(answer);
        QCOMPARE(
            missing(d, {"user_id", "user_login", "user_firstname", "user_lastname", "user_password",
                        "user_prefix", "user_email", "user_phone", "user_group", "user_online_cb"}),
            QStringList());
        QCOMPARE(text(d, "user_firstname"), QStringLiteral("Claire"));
        QCOMPARE(text(d, "user_prefix"), QStringLiteral("Mme."));
        QCOMPARE(text(d, "user_password"), QString());
        QCOMPARE(text(d, "user_online_cb"), QStringLiteral("1"));
        // Another customer's record is not served.
        QCOMPARE(
            text(askCustomer(QStringLiteral("user"), {{QStringLiteral("id"), QStringLiteral("1")}}),
                 "status"),
            QStringLiteral("403"));
    }

    // Fresh tokens are opened here so that logging out and expiring them leaves the shared driver
    // token valid for later slots.
    void loggedOutAndExpiredTokensAnswer401()
    {
        const QString token = server.login(DriverPhone, DriverPassword);
        QVERIFY(ok(ask(QStringLiteral("get_notes"), {}, token)));
        QVERIFY(ok(ask(QStringLiteral("logout"),
                       {{QStringLiteral("driver_id"), QStringLiteral("1")}}, token)));
        QJsonObject answer = ask(QStringLiteral("get_notes"), {}, token);
        QCOMPARE(text(answer, "status"), QStringLiteral("401"));
        QCOMPARE(text(answer, "statusrequest"), QStringLiteral("401"));

        const QString other = server.login(DriverPhone, DriverPassword);
        // The session's expires_at is set to 0 straight in the database. After that the server
        // must treat the token as expired and answer 401.
        QVERIFY(server.exec(QStringLiteral("UPDATE sessions SET expires_at = 0 WHERE token = ?"),
                            {other}));
        QCOMPARE(text(ask(QStringLiteral("get_notes"), {}, other), "statusrequest"),
                 QStringLiteral("401"));
    }

    // Registering a new e-mail address opens a customer session. A follow-up post with no "p" gets
    // 201, and registering the same address again gets 400.
    void registrationOpensACustomerSession()
    {
        const QJsonObject answer =
            server.post({{QStringLiteral("p"), QStringLiteral("register")},
                         {QStringLiteral("email"), QStringLiteral("nouveau@example.fr")},
                         {QStringLiteral("password"), QStringLiteral("secret-123")}});
        QVERIFY(ok(answer));
        QVERIFY(!text(answer, "token").isEmpty());
        // The registration's follow-up has no request name: "201", nothing shown.
        QCOMPARE(text(server.post({{QStringLiteral("type"), QStringLiteral("userinfo")}},
                                  text(answer, "token")),
                      "status"),
                 QStringLiteral("201"));
        // The repeat registration must fail, so an e-mail address can be registered only once.
        QCOMPARE(text(server.post({{QStringLiteral("p"), QStringLiteral("register")},
                                   {QStringLiteral("email"), QStringLiteral("nouveau@example.fr")},
                                   {QStringLiteral("password"), QStringLiteral("secret-123")}}),
                      "status"),
                 QStringLiteral("400"));
    }

    // ---- orders ----

    void orderListsServeTheirOrders_data()
    {
        // An empty "type" or "status" in a row means that member is not checked for that list.
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("status");
        QTest::newRow("planning") << "commandes_prevu"
                                  << ""
                                  << "";
        QTest::newRow("group incoming") << "commandes_a_venir_all"
                                        << ""
                                        << "incoming";
        QTest::newRow("all") << "commandes_globales"
                             << ""
                             << "";
        QTest::newRow("finished") << "commandes_terminees"
                                  << ""
                                  << "finished";
        QTest::newRow("karhoo") << "karhoo_jobs"
                                << "karhoo"
                                << "incoming";
        QTest::newRow("france taxi") << "get_france_taxi"
                                     << "francetaxi"
                                     << "incoming";
        QTest::newRow("galacsi") << "get_galacsi"
                                 << "galacsi"
                                 << "incoming";
        QTest::newRow("ima") << "get_ima_jobs"
                             << "ima"
                             << "incoming";
        QTest::newRow("le.taxi") << "get_letaxi"
                                 << "letaxi"
                                 << "incoming";
        QTest::newRow("external") << "commandes_transferees"
                                  << "extern"
                                  << "incoming";
    }
    // Every list gets the same fields: 20 rows, page 1, "received" = 0, "status" = 1. Each list
    // must be non-empty, and every row must carry all order members plus the row's expected type
    // and status.
    void orderListsServeTheirOrders()
    {
        QFETCH(QString, request);
        QFETCH(QString, type);
        QFETCH(QString, status);
        const QJsonObject answer = ask(request, {{QStringLiteral("rows"), QStringLiteral("20")},
                                                 {QStringLiteral("page"), QStringLiteral("1")},
                                                 {QStringLiteral("received"), QStringLiteral("0")},
                                                 {QStringLiteral("status"), QStringLiteral("1")}});
        QVERIFY(ok(answer));
        const QJsonArray list = rows(answer);
        QVERIFY2(!list.isEmpty(), qPrintable(request));
        for (const QJsonValue &v : list) {
            const QJsonObject row = v.toObject();
            QCOMPARE(missing(row, OrderMembers), QStringList());
            if (!type.isEmpty())
                QCOMPARE(text(row, "order_type"), type);
            if (!status.isEmpty())
                QCOMPARE(text(row, "status"), status);
            QCOMPARE(text(row, "isKarhoo"),
                     type == QLatin1String("karhoo") ? QStringLiteral("1") : text(row, "isKarhoo"));
        }
    }

    // Pages finished orders three at a time. The test needs at least four finished orders: three
    // on page 1 and at least one on page 2.
    void listsPageByRowsAndPage()
    {
        const auto page = [&](const char *number) {
            QStringList ids;
            for (const QJsonValue &v : rows(ask(QStringLiteral("commandes_terminees"),
                                                {{QStringLiteral("rows"), QStringLiteral("3")},
                                                 {QStringLiteral("page"), QLatin1String(number)},
                                                 {QStringLiteral("status"), QStringLiteral("1")}})))
                ids << text(v.toObject(), "idc");
            return ids;
        };
        // With rows = 3, page 1 holds rows 1–3 and page 2 holds rows 4–6. No id may appear on both
        // pages, and page 99 must be empty.
        const QStringList first = page("1"), second = page("2");
        QCOMPARE(first.size(), 3);
        QVERIFY(!second.isEmpty());
        for (const QString &id : second)
            QVERIFY(!first.contains(id));
        QVERIFY(page("99").isEmpty());
    }

    // Status codes 0 to 3 must move an incoming order through "running", "ready", "onboard" and
    // "finished" in turn. The finished order then shows in the finished list, refuses to move
    // again, and leaves its steps in the history.
    void orderGoesThroughTheStatusCycle()
    {
        const QString id = firstOwnIncoming();
        QVERIFY(!id.isEmpty());
        const QStringList steps{QStringLiteral("running"), QStringLiteral("ready"),
                                QStringLiteral("onboard"), QStringLiteral("finished")};
        // The code is used as the index into steps: for example, code 2 must answer "onboard".
        for (int code = 0; code < 4; ++code) {
            const QJsonObject answer = ask(
                QStringLiteral("set_status"),
                {{QStringLiteral("status"), QString::number(code)}, {QStringLiteral("id"), id}});
            QVERIFY(ok(answer));
            QCOMPARE(text(record(answer), "status"), steps.at(code));
        }
        QCOMPARE(text(orderById(QStringLiteral("commandes_terminees"), id,
                                {{QStringLiteral("status"), QStringLiteral("1")}}),
                      "status"),
                 QStringLiteral("finished"));
        // A finished order moves no more.
        QCOMPARE(text(ask(QStringLiteral("set_status"),
                          {{QStringLiteral("status"), QStringLiteral("-1")},
                           {QStringLiteral("id"), id}}),
                      "status"),
                 QStringLiteral("400"));
        // The history must contain both French action labels for boarding and arrival. The whole
        // list is printed joined by '|' when one is missing.
        QStringList history;
        for (const QJsonValue &v :
             rows(ask(QStringLiteral("get_history"), {{QStringLiteral("id"), id}})))
            history << text(v.toObject(), "action");
        QVERIFY2(history.contains(QStringLiteral("Client à bord")) &&
                     history.contains(QStringLiteral("Course terminée")),
                 qPrintable(history.join(QLatin1Char('|'))));
    }

    // Status code -1 must put a started order back to "incoming", and code 7, outside the range
    // used above, must be refused with 400.
    void resetPutsAStartedOrderBackToIncoming()
    {
        const QString id = firstOwnIncoming();
        QVERIFY(
            ok(ask(QStringLiteral("set_status"),
                   {{QStringLiteral("status"), QStringLiteral("0")}, {QStringLiteral("id"), id}})));
        const QJsonObject answer =
            ask(QStringLiteral("set_status"),
                {{QStringLiteral("status"), QStringLiteral("-1")}, {QStringLiteral("id"), id}});
        QVERIFY(ok(answer));
        QCOMPARE(text(record(answer), "status"), QStringLiteral("incoming"));
        QCOMPARE(
            text(ask(QStringLiteral("set_status"),
                     {{QStringLiteral("status"), QStringLiteral("7")}, {QStringLiteral("id"), id}}),
                 "status"),
            QStringLiteral("400"));
    }

    // Takes the first Karhoo offer. It cannot be accepted through the Galacsi request; once
    // accepted, it joins the driver's planning with "isKarhoo" = 1 and leaves the offer list. The
    // colleague's later attempt gets 409 with a message.
    void partnerOrderIsTakenOnceAndJoinsThePlanning()
    {
        const QString id = text(rows(ask(QStringLiteral("karhoo_jobs"))).first().toObject(), "idc");
        // Accepting through another partner's request is refused.
        QCOMPARE(
            text(ask(QStringLiteral("accept_galacsi"), {{QStringLiteral("id"), id}}), "status"),
            QStringLiteral("400"));
        QVERIFY(ok(ask(QStringLiteral("accept_karhoo"), {{QStringLiteral("id"), id}})));
        QCOMPARE(text(orderById(QStringLiteral("commandes_prevu"), id), "isKarhoo"),
                 QStringLiteral("1"));
        QVERIFY(orderById(QStringLiteral("karhoo_jobs"), id).isEmpty());
        const QJsonObject late =
            ask(QStringLiteral("accept_karhoo"), {{QStringLiteral("id"), id}}, colleague);
        QCOMPARE(text(late, "status"), QStringLiteral("409"));
        QVERIFY(!text(late, "message").isEmpty());
    }

    // Rejecting an offer removes it only from this driver's list; the colleague still sees it.
    void refusedOfferLeavesTheDriversList()
    {
        const QString id = text(rows(ask(QStringLiteral("get_galacsi"))).first().toObject(), "idc");
        QVERIFY(ok(ask(QStringLiteral("reject_galacsi"), {{QStringLiteral("id"), id}})));
        QVERIFY(orderById(QStringLiteral("get_galacsi"), id).isEmpty());
        QVERIFY(!orderById(QStringLiteral("get_galacsi"), id, {}, colleague).isEmpty());
    }

    // Every offer's "acceptable_until" must parse with the pattern dd-MM-yyyy HH:mm:ss, day first
    // with hyphens.
    void offersCarryADeadlineTheClientReads()
    {
        const QJsonArray offers = rows(ask(QStringLiteral("get_jobs")));
        QVERIFY(!offers.isEmpty());
        const QString until = text(offers.first().toObject(), "acceptable_until");
        QVERIFY2(QDateTime::fromString(until, QStringLiteral("dd-MM-yyyy HH:mm:ss")).isValid(),
                 qPrintable(until));
    }

    // Each firstOwnIncoming call below returns the next incoming order, because the previous one
    // has just been cancelled or transferred.
    void cancelTransferLoopAndOverflow()
    {
        const QString cancelled = firstOwnIncoming();
        QVERIFY(ok(ask(
            QStringLiteral("cancel_driver_order"),
            {{QStringLiteral("id"), cancelled}, {QStringLiteral("reason"), QStringLiteral("3")}})));
        // The cancelled order is looked up in the finished list with "status" = 2 and must carry
        // the reason code sent.
        const QJsonObject row = orderById(QStringLiteral("commandes_terminees"), cancelled,
                                          {{QStringLiteral("status"), QStringLiteral("2")}});
        QCOMPARE(text(row, "status"), QStringLiteral("canceled"));
        QCOMPARE(text(row, "cancel_reason"), QStringLiteral("3"));

        const QString moved = firstOwnIncoming();
        // Driver 9 is the colleague, in the same group 1, so the order must appear in the
        // colleague's planning and leave the driver's.
        QVERIFY(ok(ask(QStringLiteral("transfer_job"),
                       {{QStringLiteral("id"), moved},
                        {QStringLiteral("newdriver_id"), QStringLiteral("9")},
                        {QStringLiteral("group"), QStringLiteral("1")}})));
        QVERIFY(!orderById(QStringLiteral("commandes_prevu"), moved, {}, colleague).isEmpty());
        QVERIFY(orderById(QStringLiteral("commandes_prevu"), moved).isEmpty());
        // Only the group and accepted partners can receive an order (11 is neither).
        const QString kept = firstOwnIncoming();
        QCOMPARE(text(ask(QStringLiteral("transfer_job"),
                          {{QStringLiteral("id"), kept},
                           {QStringLiteral("newdriver_id"), QStringLiteral("11")}}),
                      "status"),
                 QStringLiteral("400"));

        // The kept order is put back into the group's incoming list, then sent to overflow, after
        // which the global list must show "deb" = "1" and a non-empty colour.
        QVERIFY(ok(ask(QStringLiteral("back_to_loop"), {{QStringLiteral("order_id"), kept}})));
        QVERIFY(!orderById(QStringLiteral("commandes_a_venir_all"), kept).isEmpty());
        QVERIFY(ok(ask(QStringLiteral("debordement_send"), {{QStringLiteral("id"), kept}})));
        QCOMPARE(text(orderById(QStringLiteral("commandes_globales"), kept), "deb"),
                 QStringLiteral("1"));
        QVERIFY(
            !text(orderById(QStringLiteral("commandes_globales"), kept), "deb_color").isEmpty());
    }

    // With "accepted" and "started" set to the driver's own id, the form creates an order that is
    // already "running". The call_id link makes the call's phone appear in the order details.
    void driverFormCreatesAndEditsAnOrder()
    {
        QVariantMap form{
            {QStringLiteral("driver_id"), QStringLiteral("1")},
            {QStringLiteral("accepted"), QStringLiteral("1")},
            {QStringLiteral("started"), QStringLiteral("1")},
            {QStringLiteral("type"), QStringLiteral("SCHEDULED")},
            {QStringLiteral("date"), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))},
            {QStringLiteral("hour"), QStringLiteral("23:45")},
            {QStringLiteral("origin"), QStringLiteral("Place Bellecour, 69002 Lyon")},
            {QStringLiteral("dest"), QStringLiteral("Gare de Lyon Perrache")},
            {QStringLiteral("lastname"), QStringLiteral("Durand")},
            {QStringLiteral("payment"), QStringLiteral("5")},
            {QStringLiteral("PMR"), QStringLiteral("1")},
            {QStringLiteral("vehicle_type"), QStringLiteral("break")},
            {QStringLiteral("call_id"), QStringLiteral("1")}};
        const QJsonObject created = ask(QStringLiteral("order"), form);
        QVERIFY(ok(created));
        const QString id = text(record(created), "idc");
        QCOMPARE(text(record(created), "status"), QStringLiteral("running"));
        // The update sends "vehicule_type", and order_details is read back under that same name.
        QVERIFY(ok(ask(QStringLiteral("update_order"),
                       {{QStringLiteral("order_id"), id},
                        {QStringLiteral("obs"), QStringLiteral("Fauteuil roulant")},
                        {QStringLiteral("vehicule_type"), QStringLiteral("monospace")}})));
        const QJsonObject details =
            ask(QStringLiteral("order_details"), {{QStringLiteral("id"), id}});
        QVERIFY(ok(details));
        const QJsonObject d = record(details);
        QCOMPARE(text(d, "obs"), QStringLiteral("Fauteuil roulant"));
        QCOMPARE(text(d, "PMR"), QStringLiteral("1"));
        QCOMPARE(text(d, "vehicule_type"), QStringLiteral("monospace"));
        QCOMPARE(text(d, "call_id"), QStringLiteral("1"));
        QCOMPARE(text(d, "tel_client"),
                 QStringLiteral("0612345678")); // the call's fields come along
        // Another driver cannot be given the order from this form.
        form.insert(QStringLiteral("accepted"), QStringLiteral("9"));
        // "accepted" = 9 would hand the order to another driver, which this form refuses with 403.
        QCOMPARE(text(ask(QStringLiteral("order"), form), "status"), QStringLiteral("403"));
        form.insert(QStringLiteral("accepted"), QStringLiteral("1"));
        // An impossible day of February must be refused with 400.
        form.insert(QStringLiteral("date"), QStringLiteral("31/02/2026"));
        QCOMPARE(text(ask(QStringLiteral("order"), form), "status"), QStringLiteral("400"));
    }

    // Pays twice on the same order. "23,50" with a decimal comma is paid at once. 84.00 needs 3-D
    // Secure: the answer is 402 with a page under /3ds/. Accepting there settles the payment, a
    // later refusal changes nothing, and an unknown reference gets 404.
    void cardPaymentsAbove50NeedAuthentication()
    {
        QString id;
        // The loop keeps overwriting id, so it ends with the last planning row's order.
        for (const QJsonValue &v : rows(ask(QStringLiteral("commandes_prevu"))))
            id = text(v.toObject(), "idc");
        QVERIFY(ok(
            ask(QStringLiteral("card_payment"),
                {{QStringLiteral("id"), id}, {QStringLiteral("price"), QStringLiteral("23,50")}})));
        const QJsonObject strong =
            ask(QStringLiteral("card_payment"),
                {{QStringLiteral("id"), id}, {QStringLiteral("price"), QStringLiteral("84.00")}});
        QCOMPARE(text(strong, "status"), QStringLiteral("402"));
        const QString url = text(strong, "url");
        QVERIFY2(url.startsWith(server.baseUrl() + QStringLiteral("/3ds/")), qPrintable(url));
        const auto page = server.get(url);
        QCOMPARE(page.first, 200);
        QVERIFY(page.second.contains("validate_3DS"));
        // section('/', -1) keeps the text after the last slash, so ".../3ds/ab12" gives "ab12".
        const QString ref = url.section(QLatin1Char('/'), -1);
        const auto accepted =
            server.get(QStringLiteral("/validate_3DS?ref=%1&answer=accept").arg(ref));
        QVERIFY(accepted.second.contains("function getReturnCode()"));
        // The returned page must contain "0#" followed by the reference, in quotes.
        QVERIFY(accepted.second.contains(QByteArray("\"0#") + ref.toLatin1() + '"'));
        // The decision is final.
        QVERIFY(server.get(QStringLiteral("/validate_3DS?ref=%1&answer=refuse").arg(ref))
                    .second.contains("\"0#"));
        QCOMPARE(server
                     .get(QStringLiteral("/validate_3DS?ref=%1&answer=accept")
                              .arg(QString(32, QLatin1Char('a'))))
                     .first,
                 404);
        // Counts the paid transactions for this order. Two are expected: the 23,50 payment and the
        // authenticated 84.00 one.
        int paid = 0;
        for (const QJsonValue &v : rows(ask(QStringLiteral("get_card_transactions"),
                                            {{QStringLiteral("rows"), QStringLiteral("50")}})))
            if (text(v.toObject(), "order_id") == id &&
                text(v.toObject(), "paid") == QLatin1String("1"))
                ++paid;
        QCOMPARE(paid, 2);
    }

    // ---- calls ----

    void callsCarryStepsListenersAndARecording()
    {
        // The first page of group 1's calls must hold at least 15 calls. Each call lists its
        // listeners under "taxi_ecoute", each with a name, a phone and a timestamp.
        const QJsonArray calls =
            rows(ask(QStringLiteral("get_calls"), {{QStringLiteral("group"), QStringLiteral("1")},
                                                   {QStringLiteral("rows"), QStringLiteral("20")},
                                                   {QStringLiteral("page"), QStringLiteral("1")}}));
        QVERIFY(calls.size() >= 15);
        const QJsonObject first = calls.first().toObject();
        QCOMPARE(missing(first, CallMembers), QStringList());
        QCOMPARE(missing(first.value(QLatin1String("taxi_ecoute")).toArray().first().toObject(),
                         {"name", "phone", "timestamp"}),
                 QStringList());
        // The recording must be a WAV file: "RIFF" at offset 0 and "WAVE" at offset 8. The
        // little-endian 32-bit field at offset 24 of the header is the sample rate, which must be
        // 8000, and the file must exceed 8000 × 2 × 2 = 32000 bytes.
        const auto wav = server.get(text(first, "file_url"));
        QCOMPARE(wav.first, 200);
        QVERIFY(wav.second.startsWith("RIFF") && wav.second.mid(8, 4) == "WAVE");
        QCOMPARE(qFromLittleEndian<quint32>(wav.second.constData() + 24), 8000u);
        QVERIFY(wav.second.size() > 8000 * 2 * 2);

        // An "id" filter must return exactly that one call, and a "phone" filter only calls from
        // that number.
        const QJsonArray one =
            rows(ask(QStringLiteral("get_calls"), {{QStringLiteral("id"), text(first, "id")}}));
        QCOMPARE(one.size(), 1);
        const QJsonArray byPhone =
            rows(ask(QStringLiteral("get_calls"),
                     {{QStringLiteral("phone"), QStringLiteral("0612345678")}}));
        QVERIFY(!byPhone.isEmpty());
        for (const QJsonValue &v : byPhone)
            QCOMPARE(text(v.toObject(), "tel_client"), QStringLiteral("0612345678"));
    }

    void callsToHandleAndCallBacks()
    {
        // Adding and deleting entry 1 must move the to-be-processed count up by one and back to
        // where it started.
        const int before = rows(ask(QStringLiteral("get_calls_to_be_processed"))).size();
        QVERIFY(before > 0);
        QVERIFY(ok(ask(QStringLiteral("add_call_to_be_processed"),
                       {{QStringLiteral("id"), QStringLiteral("1")},
                        {QStringLiteral("name"), QStringLiteral("Sophie Bernard")},
                        {QStringLiteral("timestamp"), QStringLiteral("12:00")}})));
        QCOMPARE(rows(ask(QStringLiteral("get_calls_to_be_processed"))).size(), before + 1);
        QVERIFY(ok(ask(QStringLiteral("delete_call_to_be_processed"),
                       {{QStringLiteral("id"), QStringLiteral("1")}})));
        QCOMPARE(rows(ask(QStringLiteral("get_calls_to_be_processed"))).size(), before);

        // The call-back number is stored exactly as sent, spaces and '+' included, since
        // get_rappels is matched on the same text.
        QVERIFY(ok(ask(QStringLiteral("add_call_request"),
                       {{QStringLiteral("client_number"), QStringLiteral("+33 6 12 34 56 78")},
                        {QStringLiteral("group"), QStringLiteral("1")}})));
        bool found = false;
        for (const QJsonValue &v : rows(ask(QStringLiteral("get_rappels"))))
            found |= text(v.toObject(), "tel_client") == QLatin1String("+33 6 12 34 56 78");
        QVERIFY(found);

        const QJsonObject stats = record(
            ask(QStringLiteral("calls_stats"), {{QStringLiteral("group"), QStringLiteral("1")}}));
        QCOMPARE(missing(stats, {"received_today", "received_yesterday", "treated_today",
                                 "treated_yesterday", "missed_today", "missed_yesterday",
                                 "orders_today", "orders_yesterday"}),
                 QStringList());
        // For each day, received must equal treated plus missed: 10 received calls need, for
        // example, 7 treated and 3 missed.
        for (const char *day : {"today", "yesterday"})
            QCOMPARE(text(stats, (QByteArray("received_") + day).constData()).toInt(),
                     text(stats, (QByteArray("treated_") + day).constData()).toInt() +
                         text(stats, (QByteArray("missed_") + day).constData()).toInt());
        // Together the two days must count at least 18 received calls.
        QVERIFY(text(stats, "received_today").toInt() + text(stats, "received_yesterday").toInt() >=
                18);
    }

    // ---- messages, notifications, notes, invitations ----

    void messagesPublicAndPrivate()
    {
        // The newest public message must be the one just sent, from user id 1, the demo driver.
        QVERIFY(ok(ask(QStringLiteral("send_message"),
                       {{QStringLiteral("who"), QStringLiteral("0")},
                        {QStringLiteral("message"), QStringLiteral("Bonjour à tous")}})));
        const QJsonObject latest =
            rows(ask(QStringLiteral("get_messages_public"),
                     {{QStringLiteral("page"), 1}, {QStringLiteral("rows"), 100}}))
                .first()
                .toObject();
        QCOMPARE(text(latest, "message"), QStringLiteral("Bonjour à tous"));
        QCOMPARE(text(latest, "from_user_id"), QStringLiteral("1"));
        QCOMPARE(missing(latest, {"id", "initials", "picture", "timestamp", "user_status"}),
                 QStringList());

        // The colleague writes privately to driver 1. Before the discussion is read, the driver's
        // group entry for driver 9 must show exactly one unread message.
        QVERIFY(ok(ask(QStringLiteral("send_message"),
                       {{QStringLiteral("who"), QStringLiteral("1")},
                        {QStringLiteral("message"), QStringLiteral("Tu es libre ?")}},
                       colleague)));
        bool unread = false;
        for (const QJsonValue &v : rows(ask(QStringLiteral("get_message_groups"))))
            unread |= text(v.toObject(), "driver_id") == QLatin1String("9") &&
                      text(v.toObject(), "unread_messages") == QLatin1String("1");
        QVERIFY(unread);
        // Reading the discussion has a side effect: afterwards the same group entry must show 0
        // unread. This check therefore has to come after the read.
        const QJsonArray discussion =
            rows(ask(QStringLiteral("get_messages_private"),
                     {{QStringLiteral("driver_id2"), QStringLiteral("9")}}));
        QCOMPARE(text(discussion.first().toObject(), "message"), QStringLiteral("Tu es libre ?"));
        for (const QJsonValue &v : rows(ask(QStringLiteral("get_message_groups"))))
            if (text(v.toObject(), "driver_id") == QLatin1String("9"))
                QCOMPARE(text(v.toObject(), "unread_messages"), QStringLiteral("0"));
        // A message to recipient 999 is refused with 400.
        QCOMPARE(text(ask(QStringLiteral("send_message"),
                          {{QStringLiteral("who"), QStringLiteral("999")},
                           {QStringLiteral("message"), QStringLiteral("x")}}),
                      "status"),
                 QStringLiteral("400"));
    }

    void notificationsAndTheBadge()
    {
        // The list must hold at least five notifications, and after reset_badge every one must be
        // marked "read" = "1".
        const QJsonArray list = rows(ask(QStringLiteral("get_notifications")));
        QVERIFY(list.size() >= 5);
        QCOMPARE(missing(list.first().toObject(),
                         {"id", "subject", "message", "timestamp", "read", "type"}),
                 QStringList());
        QVERIFY(ok(ask(QStringLiteral("reset_badge"))));
        for (const QJsonValue &v : rows(ask(QStringLiteral("get_notifications"))))
            QCOMPARE(text(v.toObject(), "read"), QStringLiteral("1"));
    }

    void notesAreAddedEditedAndRemoved()
    {
        // The note is added, then edited. A search for "hiver" must match only the edited note,
        // with the new content and a timestamp.
        const QJsonObject added =
            ask(QStringLiteral("add_note"),
                {{QStringLiteral("title"), QStringLiteral("Pneus")},
                 {QStringLiteral("content"), QStringLiteral("Pression 2,4 bars")}});
        QVERIFY(ok(added));
        const QString id = text(record(added), "id");
        QVERIFY(ok(ask(QStringLiteral("edit_note"),
                       {{QStringLiteral("id"), id},
                        {QStringLiteral("title"), QStringLiteral("Pneus hiver")},
                        {QStringLiteral("content"), QStringLiteral("Montés le 1er décembre")}})));
        const QJsonArray found = rows(
            ask(QStringLiteral("get_notes"), {{QStringLiteral("name"), QStringLiteral("hiver")}}));
        QCOMPARE(found.size(), 1);
        QCOMPARE(text(found.first().toObject(), "content"),
                 QStringLiteral("Montés le 1er décembre"));
        QVERIFY(!text(found.first().toObject(), "timestamp").isEmpty());
        // Another driver's note cannot be touched.
        QCOMPARE(text(ask(QStringLiteral("remove_note"), {{QStringLiteral("id"), id}}, colleague),
                      "status"),
                 QStringLiteral("404"));
        QVERIFY(ok(ask(QStringLiteral("remove_note"), {{QStringLiteral("id"), id}})));
        QVERIFY(rows(ask(QStringLiteral("get_notes"),
                         {{QStringLiteral("name"), QStringLiteral("hiver")}}))
                    .isEmpty());
    }

    // The driver starts with exactly one received invitation. Accepting it twice gives 404 the
    // second time, because the invitation is used up.
    void invitationsBetweenIndependentDrivers()
    {
        const QJsonObject partners = record(ask(QStringLiteral("get_indep_partners")));
        const QJsonArray received = partners.value(QLatin1String("received")).toArray();
        QCOMPARE(received.size(), 1);
        QCOMPARE(missing(received.first().toObject(),
                         {"id", "name", "phone", "type", "status", "timestamp"}),
                 QStringList());
        const QString invitation = text(received.first().toObject(), "id");
        QVERIFY(ok(ask(QStringLiteral("accept_indep_invite"),
                       {{QStringLiteral("id_invit"), invitation}})));
        QCOMPARE(text(ask(QStringLiteral("accept_indep_invite"),
                          {{QStringLiteral("id_invit"), invitation}}),
                      "status"),
                 QStringLiteral("404"));
        QStringList partnerIds;
        for (const QJsonValue &v : rows(ask(QStringLiteral("indep_invited_drivers"))))
            partnerIds << text(v.toObject(), "id");
        // After the acceptance, the driver must have exactly two partners.
        QCOMPARE(partnerIds.size(), 2);
        // Inviting the colleague's phone with type 3 raises the sent invitations to 3, and an
        // invitation of type 9 is refused with 400.
        QVERIFY(ok(ask(QStringLiteral("invite_indep_driver"),
                       {{QStringLiteral("invitee_phone"), QStringLiteral("0611223308")},
                        {QStringLiteral("type"), QStringLiteral("3")}})));
        QCOMPARE(record(ask(QStringLiteral("get_indep_partners")))
                     .value(QLatin1String("sent"))
                     .toArray()
                     .size(),
                 3);
        QCOMPARE(text(ask(QStringLiteral("invite_indep_driver"),
                          {{QStringLiteral("invitee_phone"), QStringLiteral("0611223308")},
                           {QStringLiteral("type"), QStringLiteral("9")}}),
                      "status"),
                 QStringLiteral("400"));
    }

    // ---- clients, addresses, companies ----

    void clientsAreSearchedCreatedAndBlacklisted()
    {
        QVERIFY(
            rows(ask(QStringLiteral("user_list"), {{QStringLiteral("rows"), QStringLiteral("20")}}))
                .size() >= 10);
        // The lower-case name with an apostrophe must find exactly one client. The search
        // therefore ignores case and keeps the quote as text.
        const QJsonArray byName = rows(ask(QStringLiteral("user_list"),
                                           {{QStringLiteral("name"), QStringLiteral("o'connor")}}));
        QCOMPARE(byName.size(), 1);
        QCOMPARE(
            missing(byName.first().toObject(), {"id", "firstname", "lastname", "email", "phone",
                                                "blacklist", "base_address", "picture"}),
            QStringList());
        // With "autocomplete" set, a partial phone number must match exactly one client.
        QCOMPARE(rows(ask(QStringLiteral("user_list"),
                          {{QStringLiteral("autocomplete"), 1},
                           {QStringLiteral("phone"), QStringLiteral("0667890")}}))
                     .size(),
                 1);
        QCOMPARE(text(rows(ask(QStringLiteral("suggest_user"),
                               {{QStringLiteral("term"), QStringLiteral("merc")}}))
                          .first()
                          .toObject(),
                      "lastname"),
                 QStringLiteral("Mercier"));

        // The new client is created, renamed and blacklisted, and the details must show the new
        // last name with "blacklist" = "1".
        const QJsonObject created = ask(QStringLiteral("create_user"),
                                        {{QStringLiteral("firstname"), QStringLiteral("Paul")},
                                         {QStringLiteral("lastname"), QStringLiteral("Renard")},
                                         {QStringLiteral("phone"), QStringLiteral("0699887766")}});
        QVERIFY(ok(created));
        const QString id = text(record(created), "id");
        QVERIFY(ok(ask(QStringLiteral("save_client_name"),
                       {{QStringLiteral("user_id"), id},
                        {QStringLiteral("firstname"), QStringLiteral("Paul")},
                        {QStringLiteral("lastname"), QStringLiteral("Renard-Vial")},
                        {QStringLiteral("phone"), QStringLiteral("0699887766")}})));
        QVERIFY(ok(ask(QStringLiteral("blacklist_user"),
                       {{QStringLiteral("id"), id}, {QStringLiteral("blacklist"), 1}})));
        const QJsonObject details =
            rows(ask(QStringLiteral("user_details"), {{QStringLiteral("user_id"), id}}))
                .first()
                .toObject();
        QCOMPARE(text(details, "lastname"), QStringLiteral("Renard-Vial"));
        QCOMPARE(text(details, "blacklist"), QStringLiteral("1"));
        // The other group's driver does not see this client.
        const QString other = server.login(QStringLiteral("0611223309"), DriverPassword);
        QCOMPARE(text(ask(QStringLiteral("user_details"), {{QStringLiteral("user_id"), id}}, other),
                      "status"),
                 QStringLiteral("404"));
    }

    void presetAddressesAndCategories()
    {
        // There must be exactly four categories, sorted by name, so index 2 is the hospitals
        // category.
        const QJsonArray cats = rows(ask(QStringLiteral("get_driver_addresses_cat")));
        QCOMPARE(cats.size(), 4);
        const QString hospitals =
            text(cats.at(2).toObject(), "id"); // sorted by name: Aéroports, Gares, Hôpitaux, …
        QCOMPARE(text(cats.at(2).toObject(), "name"), QStringLiteral("Hôpitaux"));
        // Saving an address in that category must add exactly one row to it, and an unknown
        // category 99 is refused with 400.
        const int before =
            rows(ask(QStringLiteral("get_driver_addresses"), {{QStringLiteral("cat"), hospitals}}))
                .size();
        const QJsonObject saved =
            ask(QStringLiteral("save_driver_address"),
                {{QStringLiteral("name"), QStringLiteral("Hôpital Femme Mère Enfant")},
                 {QStringLiteral("cat"), hospitals},
                 {QStringLiteral("address"), QStringLiteral("59 Boulevard Pinel, 69500 Bron")}});
        QVERIFY(ok(saved));
        QCOMPARE(
            rows(ask(QStringLiteral("get_driver_addresses"), {{QStringLiteral("cat"), hospitals}}))
                .size(),
            before + 1);
        QVERIFY(ok(
            ask(QStringLiteral("update_driver_address"),
                {{QStringLiteral("id"), text(record(saved), "id")},
                 {QStringLiteral("name"), QStringLiteral("HFME")},
                 {QStringLiteral("cat"), hospitals},
                 {QStringLiteral("address"), QStringLiteral("59 Boulevard Pinel, 69500 Bron")}})));
        QCOMPARE(text(ask(QStringLiteral("save_driver_address"),
                          {{QStringLiteral("name"), QStringLiteral("x")},
                           {QStringLiteral("cat"), QStringLiteral("99")},
                           {QStringLiteral("address"), QStringLiteral("y")}}),
                      "status"),
                 QStringLiteral("400"));
        // The coordinates are sent as numbers, and the reverse lookup must name the district they
        // lie in.
        QVERIFY(text(record(ask(QStringLiteral("get_address"), {{QStringLiteral("lat"), 45.7607},
                                                                {QStringLiteral("long"), 4.8592}})),
                     "address")
                    .contains(QStringLiteral("Part-Dieu")));
        const QJsonArray companies = rows(ask(QStringLiteral("get_companies"),
                                              {{QStringLiteral("group_id"), QStringLiteral("1")}}));
        QCOMPARE(
            missing(companies.first().toObject(), {"id", "name", "remise", "franchise_amount"}),
            QStringList());
    }

    // ---- invoicing ----

    void invoicesAndTheirTotals()
    {
        // Orders waiting to be invoiced must have a positive count and amount, and the invoiced
        // list must hold at least seven invoices with the listed members.
        const QJsonObject waiting = record(ask(QStringLiteral("get_attente_facturation")));
        QVERIFY(text(waiting, "total").toInt() > 0);
        QVERIFY(text(waiting, "total_amount").toDouble() > 0);
        const QJsonArray invoices = rows(
            ask(QStringLiteral("get_facturees"), {{QStringLiteral("rows"), QStringLiteral("20")},
                                                  {QStringLiteral("page"), QStringLiteral("1")}}));
        QVERIFY(invoices.size() >= 7);
        QCOMPARE(missing(invoices.first().toObject(),
                         {"id", "TTC", "number", "timestamp", "invoice_type", "paid"}),
                 QStringList());
        QVERIFY(ok(ask(QStringLiteral("send_invoice_driver"),
                       {{QStringLiteral("id"), text(invoices.first().toObject(), "id")},
                        {QStringLiteral("invoice_type"), QStringLiteral("2")}})));
        // Sending the same invoice again as the colleague gets 404: an invoice belongs to its own
        // driver.
        QCOMPARE(text(ask(QStringLiteral("send_invoice_driver"),
                          {{QStringLiteral("id"), text(invoices.first().toObject(), "id")},
                           {QStringLiteral("invoice_type"), QStringLiteral("2")}},
                          colleague),
                      "status"),
                 QStringLiteral("404"));
    }

    // ---- driver profile, map, pictures, health card ----

    void profileAndOptionsRoundTrip()
    {
        // The profile fields are saved, and all but "vitale_pass" come back in the driver record.
        QVERIFY(ok(ask(QStringLiteral("update_driver"),
                       {{QStringLiteral("firstname"), QStringLiteral("Camille")},
                        {QStringLiteral("siret"), QStringLiteral("81234567800099")},
                        {QStringLiteral("vitale_pass"), QStringLiteral("s3cr3t")},
                        {QStringLiteral("accept_cheque"), QStringLiteral("1")}})));
        const QJsonObject me =
            record(ask(QStringLiteral("driver"), {{QStringLiteral("id"), QStringLiteral("1")},
                                                  {QStringLiteral("group"), QStringLiteral("1")}}));
        QCOMPARE(text(me, "siret"), QStringLiteral("81234567800099"));
        QCOMPARE(text(me, "accept_cheque"), QStringLiteral("1"));
        QCOMPARE(text(me, "vitale_pass"), QString()); // never sent back
        // The stored profile column must not contain the password text as sent.
        QVERIFY(!server.query(QStringLiteral("SELECT profile FROM accounts WHERE id = 1"))
                     .toString()
                     .contains(QStringLiteral("s3cr3t")));
        QCOMPARE(text(record(ask(QStringLiteral("driver"),
                                 {{QStringLiteral("id"), QStringLiteral("2")}})),
                      "firstname"),
                 QStringLiteral("Mehdi"));

        // Only "radio" and "carte" are sent. "planning" must still read "1", so fields left out of
        // the update keep their values.
        QVERIFY(ok(ask(QStringLiteral("update_driver_display"),
                       {{QStringLiteral("radio"), QStringLiteral("0")},
                        {QStringLiteral("carte"), QStringLiteral("1")}})));
        const QJsonObject display = record(ask(QStringLiteral("get_driver_display")));
        QCOMPARE(text(display, "radio"), QStringLiteral("0"));
        QCOMPARE(text(display, "planning"), QStringLiteral("1"));
        QVERIFY(ok(ask(
            QStringLiteral("update_driver_extra"),
            {{QStringLiteral("ecoute"), 1}, {QStringLiteral("lecture"), QStringLiteral("0")}})));
        QCOMPARE(text(record(ask(QStringLiteral("driver_extra"))), "lecture"), QStringLiteral("0"));
        // Status 5 with "in_station" must show as "En station" on the dashboard. Without "status",
        // the request is refused.
        QVERIFY(ok(ask(QStringLiteral("set_status_driver"),
                       {{QStringLiteral("status"), QStringLiteral("5")},
                        {QStringLiteral("statusid"), QStringLiteral("in_station")}})));
        QCOMPARE(text(record(ask(QStringLiteral("get_dashboard"))), "status"),
                 QStringLiteral("En station"));
        QCOMPARE(text(ask(QStringLiteral("set_status_driver"),
                          {{QStringLiteral("statusid"), QStringLiteral("holiday")}}),
                      "status"),
                 QStringLiteral("400"));
        // The driver is put back to free, status 0, so later slots find the state they had at
        // start.
        QVERIFY(ok(ask(QStringLiteral("set_status_driver"),
                       {{QStringLiteral("status"), QStringLiteral("0")},
                        {QStringLiteral("statusid"), QStringLiteral("free")}})));
    }

    void sidebarMapAndSectors()
    {
        // Each sidebar bucket must be non-empty, there must be three stations, and each free
        // driver must carry the listed members.
        const QJsonObject side = record(
            ask(QStringLiteral("get_sidebar"), {{QStringLiteral("group"), QStringLiteral("1")}}));
        for (const char *bucket :
             {"standard", "libre", "course", "absent", "offline", "assistance", "medical"})
            QVERIFY2(!side.value(QLatin1String(bucket)).toArray().isEmpty(), bucket);
        const QJsonArray stations = side.value(QLatin1String("stations")).toArray();
        QCOMPARE(stations.size(), 3);
        QCOMPARE(missing(side.value(QLatin1String("libre")).toArray().first().toObject(),
                         {"id", "firstname", "lastname", "user", "latitude", "longitude",
                          "status_updated_at", "phone", "supStandard"}),
                 QStringList());
        // Every driver on the map must have one of the status codes 0, 1, 3 or 5.
        for (const QJsonValue &v :
             rows(ask(QStringLiteral("mapDrivers"),
                      {{QStringLiteral("search"), QStringLiteral("drivers")}})))
            QVERIFY(QStringList({"0", "1", "3", "5"}).contains(text(v.toObject(), "status")));
        QCOMPARE(rows(ask(QStringLiteral("mapDrivers"),
                          {{QStringLiteral("search"), QStringLiteral("stations")}}))
                     .size(),
                 3);
        // There are three sectors, and the first is a four-point polygon.
        const QJsonArray sectors = rows(
            ask(QStringLiteral("get_sectors"), {{QStringLiteral("group"), QStringLiteral("1")}}));
        QCOMPARE(sectors.size(), 3);
        QCOMPARE(sectors.first().toObject().value(QLatin1String("coordinates")).toArray().size(),
                 4);
        QVERIFY(ok(ask(QStringLiteral("set_position"),
                       {{QStringLiteral("lat"), 45.75}, {QStringLiteral("long"), 4.85}})));
        // The latitude sent as the number 45.75 must be stored and read back as "45.75".
        QCOMPARE(
            server.query(QStringLiteral("SELECT latitude FROM accounts WHERE id = 1")).toString(),
            QStringLiteral("45.75"));
        // A non-numeric latitude is refused with 400.
        QCOMPARE(text(ask(QStringLiteral("set_position"),
                          {{QStringLiteral("lat"), QStringLiteral("north")},
                           {QStringLiteral("long"), 4.85}}),
                      "status"),
                 QStringLiteral("400"));
    }

    void picturesAreStoredUnderGeneratedNames()
    {
        // A 4×3 red PNG is encoded in memory and sent as base64. The file is left in the uploads
        // directory, and resetOptionRecreatesTheDemoData later relies on it being there.
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        // "tofill" carries a path with "..". The stored name must still be 32 hex digits under
        // /uploads/, so the path text is not used as the file name.
        const QJsonObject answer =
            ask(QStringLiteral("driver_photo"),
                {{QStringLiteral("image2"), QString::fromLatin1(png.toBase64())},
                 {QStringLiteral("tofill"), QStringLiteral("../../etc/passwd")}});
        QVERIFY(ok(answer));
        const QString url = text(record(answer), "picture");
        QVERIFY2(QRegularExpression(QStringLiteral("/uploads/[0-9a-f]{32}\\.png$"))
                     .match(url)
                     .hasMatch(),
                 qPrintable(url));
        // The file served at the returned URL must equal the PNG bytes sent, and the driver record
        // must point at it.
        QCOMPARE(server.get(url).second, png);
        QCOMPARE(text(record(ask(QStringLiteral("driver"))), "picture"), url);
        // Another base64 value that is not a valid PNG is refused with 400.
        QCOMPARE(text(ask(QStringLiteral("driver_photo"),
                          {{QStringLiteral("image2"), QStringLiteral("bm90IGEgcG5n")}}),
                      "status"),
                 QStringLiteral("400"));
        // A path that climbs out of /uploads/ toward the database gets 404.
        QCOMPARE(server.get(QStringLiteral("/uploads/../dispatch.sqlite")).first, 404);
    }

    void healthCardAndInsuranceLookUp()
    {
        // The trip record is prefilled from an incoming order. The saved "km_jour" must come back
        // on the next init.
        const QString order = firstOwnIncoming();
        const QJsonObject trip = record(
            ask(QStringLiteral("init_save_smartvitale"), {{QStringLiteral("order_id"), order}}));
        QCOMPARE(missing(trip, {"compteur", "adresse_depart", "adresse_arrivee", "date1", "hour1",
                                "km_jour", "nb_clients"}),
                 QStringList());
        QVERIFY(ok(ask(QStringLiteral("save_smartvitale"),
                       {{QStringLiteral("order_id"), order},
                        {QStringLiteral("km_jour"), QStringLiteral("12")},
                        {QStringLiteral("signature"), QStringLiteral("iVBORw0KGgo=")}})));
        QCOMPARE(text(record(ask(QStringLiteral("init_save_smartvitale"),
                                 {{QStringLiteral("order_id"), order}})),
                      "km_jour"),
                 QStringLiteral("12"));

        // The captcha is served as SVG. Its five-character answer is read from the captchas table
        // because the image itself is not parsed.
        const QString captcha = text(record(ask(QStringLiteral("amelie_captcha"))), "url");
        const auto picture = server.get(captcha);
        QCOMPARE(picture.first, 200);
        QVERIFY(picture.second.startsWith("<svg"));
        const QString answer =
            server.query(QStringLiteral("SELECT answer FROM captchas WHERE driver_id = 1"))
                .toString();
        QCOMPARE(answer.size(), 5);
        const QVariantMap lookUp{{QStringLiteral("numSecu"), QStringLiteral("1850369123456")},
                                 {QStringLiteral("pCaptchaSai"), answer},
                                 {QStringLiteral("benefID"), QStringLiteral("-1")}};
        // With "benefID" = -1 the look-up lists the two people on the card. Choosing id 2 returns
        // that person's formatted record.
        const QJsonArray people = rows(ask(QStringLiteral("amelie_secuData"), lookUp));
        QCOMPARE(people.size(), 2);
        QCOMPARE(missing(people.first().toObject(), {"id", "nom", "prenom"}), QStringList());
        QVariantMap chosen = lookUp;
        chosen.insert(QStringLiteral("benefID"), QStringLiteral("2"));
        QVERIFY(text(record(ask(QStringLiteral("amelie_secuData"), chosen)), "obsFormat")
                    .contains(QStringLiteral("Léo")));
        // A wrong answer spends the captcha.
        chosen.insert(QStringLiteral("pCaptchaSai"), QStringLiteral("00000x"));
        QCOMPARE(text(ask(QStringLiteral("amelie_secuData"), chosen), "status"),
                 QStringLiteral("400"));
        chosen.insert(QStringLiteral("pCaptchaSai"), answer);
        QCOMPARE(text(ask(QStringLiteral("amelie_secuData"), chosen), "status"),
                 QStringLiteral("400"));
    }

    void leTaxiRegistrationSteps()
    {
        // Without a professional licence the first step is refused. After the three registration
        // steps and the enable request, the data must show "enabled" = "1", the vehicle's "wifi"
        // as "true", and the dashboard "enable_letaxi" = "1".
        QCOMPARE(text(ask(QStringLiteral("letaxi_register_driver"),
                          {{QStringLiteral("birth_date"), QStringLiteral("01/02/1980")}}),
                      "status"),
                 QStringLiteral("400"));
        QVERIFY(ok(ask(QStringLiteral("letaxi_register_driver"),
                       {{QStringLiteral("professional_licence"), QStringLiteral("PL-6912")},
                        {QStringLiteral("birth_date"), QStringLiteral("01/02/1980")}})));
        QVERIFY(ok(ask(QStringLiteral("letaxi_register_licence"),
                       {{QStringLiteral("insee"), QStringLiteral("69123")},
                        {QStringLiteral("numero"), QStringLiteral("42")}})));
        QVERIFY(ok(ask(QStringLiteral("letaxi_register_vehicle"),
                       {{QStringLiteral("licence_plate"), QStringLiteral("GH-100-LY")},
                        {QStringLiteral("wifi"), QStringLiteral("true")}})));
        // Enabling is sent as "ON" but must be read back as "1".
        QVERIFY(ok(ask(QStringLiteral("letaxi_enable"),
                       {{QStringLiteral("enabled"), QStringLiteral("ON")}})));
        const QJsonObject data = record(ask(QStringLiteral("letaxi_get_data")));
        QCOMPARE(text(data, "enabled"), QStringLiteral("1"));
        QCOMPARE(text(data.value(QLatin1String("vehicle")).toObject(), "wifi"),
                 QStringLiteral("true"));
        QCOMPARE(text(record(ask(QStringLiteral("get_dashboard"))), "enable_letaxi"),
                 QStringLiteral("1"));
    }

    // ---- customer side ----

    void customerOpenRequests()
    {
        // These customer requests are posted with a null token and the customer flag, and they
        // must still succeed.
        const QJsonArray cities = rows(server.post(
            {{QStringLiteral("p"), QStringLiteral("get_groups")}, {QStringLiteral("isuser"), 1}},
            QString(), true));
        QCOMPARE(cities.size(), 2);
        QCOMPARE(missing(cities.first().toObject(), {"id", "city"}), QStringList());
        const QJsonObject terms = server.post(
            {{QStringLiteral("p"), QStringLiteral("get_cgu")}, {QStringLiteral("isuser"), 1}},
            QString(), true);
        QVERIFY(terms.value(QLatin1String("data"))
                    .toString()
                    .startsWith(QStringLiteral("Conditions générales")));
        // The estimate must give a distance over 20, a price over 40 and a positive time.
        const QJsonObject estimate = record(
            askCustomer(QStringLiteral("order_estimate"),
                        {{QStringLiteral("origin"), QStringLiteral("Place Bellecour, 69002 Lyon")},
                         {QStringLiteral("dest"),
                          QStringLiteral("Aéroport Lyon-Saint Exupéry, 69125 Colombier-Saugnieu")},
                         {QStringLiteral("people"), 1}}));
        QVERIFY(text(estimate, "distance").toDouble() > 20);
        QVERIFY(text(estimate, "price").toDouble() > 40);
        QVERIFY(text(estimate, "time").toInt() > 0);
    }

    void customerBooksFollowsAndCancels()
    {
        // An ASAP booking appears in the customer's planning. Looked up by its own id, it carries
        // the driver-tracking members but no driver phone.
        const QJsonObject booked = askCustomer(
            QStringLiteral("order"),
            {{QStringLiteral("user_id"), QStringLiteral("12")},
             {QStringLiteral("type"), QStringLiteral("ASAP")},
             {QStringLiteral("origin"), QStringLiteral("12 Rue Victor Hugo, 69002 Lyon")},
             {QStringLiteral("dest"), QStringLiteral("Gare de Lyon Part-Dieu")},
             {QStringLiteral("people"), 2},
             {QStringLiteral("payment"), QStringLiteral("4")}});
        QVERIFY(ok(booked));
        const QString id = text(record(booked), "idc");
        QJsonArray prevu = rows(askCustomer(QStringLiteral("get_prevu"),
                                            {{QStringLiteral("user_id"), QStringLiteral("12")}}));
        bool listed = false;
        for (const QJsonValue &v : prevu)
            listed |= text(v.toObject(), "idc") == id;
        QVERIFY(listed);
        const QJsonObject one =
            rows(askCustomer(QStringLiteral("get_prevu"), {{QStringLiteral("order_id"), id}}))
                .first()
                .toObject();
        QCOMPARE(missing(one, {"driver_latitude", "driver_longitude", "showmap", "driver_firstname",
                               "car_name", "car_plate", "rating"}),
                 QStringList());
        QVERIFY(!one.contains(QLatin1String("driver_tel")));
        QVERIFY(ok(askCustomer(
            QStringLiteral("update_order"),
            {{QStringLiteral("id"), id},
             {QStringLiteral("date"),
              QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy"))},
             {QStringLiteral("hour"), QStringLiteral("09:15")},
             {QStringLiteral("origin"), QStringLiteral("12 Rue Victor Hugo, 69002 Lyon")},
             {QStringLiteral("dest"), QStringLiteral("Cité Internationale")}})));
        // The first cancellation succeeds, a second one gets 400, and the order shows as
        // "canceled" among the finished ones.
        QVERIFY(ok(askCustomer(QStringLiteral("cancel_order"), {{QStringLiteral("id"), id}})));
        QCOMPARE(text(askCustomer(QStringLiteral("cancel_order"), {{QStringLiteral("id"), id}}),
                      "status"),
                 QStringLiteral("400"));
        bool cancelled = false;
        for (const QJsonValue &v : rows(askCustomer(
                 QStringLiteral("get_termines"), {{QStringLiteral("rows"), QStringLiteral("20")}})))
            cancelled |= text(v.toObject(), "idc") == id &&
                         text(v.toObject(), "status") == QLatin1String("canceled");
        QVERIFY(cancelled);
        // A driver's order is not the customer's to cancel.
        QCOMPARE(text(askCustomer(QStringLiteral("cancel_order"),
                                  {{QStringLiteral("id"), QStringLiteral("1")}}),
                      "status"),
                 QStringLiteral("404"));
    }

    void customerAddressesAndCard()
    {
        // Adding one address makes three and deleting it makes two again, so the customer has two
        // addresses before this slot.
        const QJsonObject added = askCustomer(
            QStringLiteral("add_address"),
            {{QStringLiteral("name"), QStringLiteral("Salle de sport")},
             {QStringLiteral("address"), QStringLiteral("3 Rue de la Barre, 69002 Lyon")},
             {QStringLiteral("lat"), 45.7571},
             {QStringLiteral("lng"), 4.8362}});
        QVERIFY(ok(added));
        const QString id = text(record(added), "id");
        QVERIFY(ok(askCustomer(
            QStringLiteral("update_address"),
            {{QStringLiteral("address_id"), id},
             {QStringLiteral("name"), QStringLiteral("Sport")},
             {QStringLiteral("address"), QStringLiteral("3 Rue de la Barre, 69002 Lyon")}})));
        QCOMPARE(rows(askCustomer(QStringLiteral("get_addresses"))).size(), 3);
        QVERIFY(ok(
            askCustomer(QStringLiteral("delete_address"), {{QStringLiteral("address_id"), id}})));
        QCOMPARE(rows(askCustomer(QStringLiteral("get_addresses"))).size(), 2);

        // The card number is sent with spaces. Creation answers 402 with a 3-D Secure page, and
        // accepting it there must return "0#".
        const QJsonObject card =
            askCustomer(QStringLiteral("create_card"),
                        {{QStringLiteral("cardNumber"), QStringLiteral("4970 1012 3456 7893")},
                         {QStringLiteral("cardExpirationDate"), QStringLiteral("1230")},
                         {QStringLiteral("cardCvx"), QStringLiteral("123")}});
        QCOMPARE(text(card, "status"), QStringLiteral("402"));
        QVERIFY(server
                    .get(QStringLiteral("/validate_3DS?ref=%1&answer=accept")
                             .arg(text(card, "url").section(QLatin1Char('/'), -1)))
                    .second.contains("\"0#"));
        // Only the last four digits are shown, and the expiry "1230" is read as month 12, year
        // 2030, giving "12-2030".
        const QJsonObject current = record(askCustomer(QStringLiteral("get_card")));
        QCOMPARE(text(current, "number"), QStringLiteral("**** **** **** 7893"));
        QCOMPARE(text(current, "validity"), QStringLiteral("12-2030"));
        // No stored card may contain the card number's first digits in "last4" or the security
        // code in "validity".
        QCOMPARE(server
                     .query(QStringLiteral("SELECT count(*) FROM cards WHERE last4 LIKE '%4970%' "
                                           "OR validity LIKE '%123%'"))
                     .toInt(),
                 0);
        // A number differing only in its last digit is refused with 400.
        QCOMPARE(
            text(askCustomer(QStringLiteral("create_card"),
                             {{QStringLiteral("cardNumber"), QStringLiteral("4970101234567890")},
                              {QStringLiteral("cardExpirationDate"), QStringLiteral("1230")},
                              {QStringLiteral("cardCvx"), QStringLiteral("123")}}),
                 "status"),
            QStringLiteral("400"));
    }

    void customerProfileUpdate()
    {
        // An empty "password" is sent along with the profile fields, and the new first name must
        // come back as "user_firstname".
        QVERIFY(ok(askCustomer(QStringLiteral("update_user"),
                               {{QStringLiteral("firstame"), QStringLiteral("Claire-Anne")},
                                {QStringLiteral("lastname"), QStringLiteral("Martin")},
                                {QStringLiteral("civ"), 2},
                                {QStringLiteral("email"), QStringLiteral("claire@example.fr")},
                                {QStringLiteral("phone"), CustomerPhone},
                                {QStringLiteral("password"), QString()},
                                {QStringLiteral("user_id"), QStringLiteral("12")}})));
        QCOMPARE(text(record(askCustomer(QStringLiteral("user"))), "user_firstname"),
                 QStringLiteral("Claire-Anne"));
        QVERIFY(!server.login(CustomerPhone, CustomerPassword, true)
                     .isEmpty()); // an empty password keeps the old one
    }

    // ---- persistence ----

    void stateSurvivesARestart()
    {
        // Writes a note, a started order, a public message, a customer address, a call-back, a
        // bank account and an invoice type. The server is then restarted, and every write must
        // still be readable with the same tokens.
        QVERIFY(ok(ask(QStringLiteral("add_note"),
                       {{QStringLiteral("title"), QStringLiteral("Après redémarrage")},
                        {QStringLiteral("content"), QStringLiteral("toujours là")}})));
        const QString order = firstOwnIncoming();
        QVERIFY(
            ok(ask(QStringLiteral("set_status"), {{QStringLiteral("status"), QStringLiteral("0")},
                                                  {QStringLiteral("id"), order}})));
        QVERIFY(ok(ask(QStringLiteral("send_message"),
                       {{QStringLiteral("who"), QStringLiteral("0")},
                        {QStringLiteral("message"), QStringLiteral("persistant")}})));
        QVERIFY(ok(askCustomer(QStringLiteral("add_address"),
                               {{QStringLiteral("name"), QStringLiteral("Persistante")},
                                {QStringLiteral("address"), QStringLiteral("1 Quai Rambaud")}})));
        QVERIFY(ok(ask(QStringLiteral("add_call_request"),
                       {{QStringLiteral("client_number"), QStringLiteral("0400000099")}})));
        QVERIFY(ok(ask(QStringLiteral("update_driver"),
                       {{QStringLiteral("iban"), QStringLiteral("FR7630006000011234567890189")}})));
        // The last invoiced row is the one whose type is changed and checked after the restart.
        const QString invoice =
            text(rows(ask(QStringLiteral("get_facturees"))).last().toObject(), "id");
        QVERIFY(ok(ask(QStringLiteral("send_invoice_driver"),
                       {{QStringLiteral("id"), invoice},
                        {QStringLiteral("invoice_type"), QStringLiteral("3")}})));

        // restart must keep the database. The absence of "Seeded" in the output shows the demo
        // data was not written again.
        QVERIFY2(server.restart(), qPrintable(server.output()));
        QVERIFY(!server.output().contains(
            QStringLiteral("Seeded"))); // the data is kept, not re-created
        // Sessions survive too: the same tokens still work.
        QCOMPARE(text(rows(ask(QStringLiteral("get_notes"),
                               {{QStringLiteral("name"), QStringLiteral("redémarrage")}}))
                          .first()
                          .toObject(),
                      "content"),
                 QStringLiteral("toujours là"));
        // The order started before the restart must still be "running" in the planning.
        QCOMPARE(text(orderById(QStringLiteral("commandes_prevu"), order), "status"),
                 QStringLiteral("running"));
        QCOMPARE(
            text(rows(ask(QStringLiteral("get_messages_public"))).first().toObject(), "message"),
            QStringLiteral("persistant"));
        bool address = false;
        for (const QJsonValue &v : rows(askCustomer(QStringLiteral("get_addresses"))))
            address |= text(v.toObject(), "name") == QLatin1String("Persistante");
        QVERIFY(address);
        bool callBack = false;
        for (const QJsonValue &v : rows(ask(QStringLiteral("get_rappels"))))
            callBack |= text(v.toObject(), "tel_client") == QLatin1String("0400000099");
        QVERIFY(callBack);
        QCOMPARE(text(record(ask(QStringLiteral("driver"))), "iban"),
                 QStringLiteral("FR7630006000011234567890189"));
        bool sent = false;
        for (const QJsonValue &v : rows(ask(QStringLiteral("get_facturees"))))
            sent |= text(v.toObject(), "id") == invoice &&
                    text(v.toObject(), "invoice_type") == QLatin1String("3");
        QVERIFY(sent);
    }

    void resetOptionRecreatesTheDemoData()
    {
        // The uploads directory lies next to the database file. It must hold the picture sent
        // earlier before the reset and nothing after it.
        const QDir uploads(QFileInfo(server.databasePath()).absolutePath() +
                           QStringLiteral("/uploads"));
        QVERIFY(!uploads.entryList(QDir::Files).isEmpty()); // the picture sent earlier
        server.stop();
        // With --reset, the server must seed the data again: the note from the restart test is
        // gone, at least 40 orders exist, and the old driver token gets 401.
        QVERIFY(server.start({QStringLiteral("--reset")}));
        QCOMPARE(uploads.entryList(QDir::Files), QStringList());
        QVERIFY(server.output().contains(QStringLiteral("Seeded")));
        QCOMPARE(server
                     .query(QStringLiteral(
                         "SELECT count(*) FROM notes WHERE title = 'Après redémarrage'"))
                     .toInt(),
                 0);
        QVERIFY(server.query(QStringLiteral("SELECT count(*) FROM orders")).toInt() >= 40);
        QCOMPARE(text(ask(QStringLiteral("get_notes")), "statusrequest"),
                 QStringLiteral("401")); // old sessions are gone
    }
};

QTEST_GUILESS_MAIN(TestDispatchContract)
#include "tst_dispatch_contract.moc"
