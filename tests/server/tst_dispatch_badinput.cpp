// The dispatch server under bad input: hostile text is stored and returned
// literally, missing and malformed fields get error answers, oversized
// bodies are refused, secrets and tokens are checked, and concurrent writes
// all succeed.
#include "dispatchfixture.h"

#include <QJsonArray>

using namespace DemoAccount;
using namespace AnswerFields;

class TestDispatchBadInput : public QObject
{
    Q_OBJECT

private:
    DispatchServerProcess server;
    QString driver;
    QString customer;

    // Adds the request name under "p" and posts with the given token. A null token means the
    // driver's; an empty but non-null string is sent as it is. The map is taken by value, so the
    // caller's fields are left unchanged.
    QJsonObject ask(const QString &p, QVariantMap fields = {}, const QString &token = QString())
    {
        // insert replaces any "p" already in the fields, so the request name passed here always
        // wins.
        fields.insert(QStringLiteral("p"), p);
        // isNull rather than isEmpty: a default-constructed QString picks the driver token, while
        // other tokens reach the server unchanged.
        return server.post(fields, token.isNull() ? driver : token);
    }

private slots:
    // A failed QVERIFY in initTestCase stops every test slot. A server that won't start therefore
    // shows its output once, and no later test runs without both sessions.
    void initTestCase()
    {
        QVERIFY2(server.start(), qPrintable(server.output()));
        driver = server.login(DriverPhone, DriverPassword);
        // The customer logs in with the same trailing true that the customer-side posts below
        // pass.
        customer = server.login(CustomerPhone, CustomerPassword, true);
        QVERIFY(!driver.isEmpty() && !customer.isEmpty());
    }

    // Each row mixes characters that SQL quoting, HTML, form encoding, JSON, LIKE patterns or
    // Unicode handling could alter. The test expects every one back character for character, in
    // notes, messages, clients and addresses.
    void hostileTextRoundTripsUnchanged_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("quote and drop") << "Robert'); DROP TABLE notes; --";
        QTest::newRow("or 1=1") << "\" OR 1=1 --";
        QTest::newRow("html") << "<script>alert('x')</script>&amp;";
        // '&', '=' and '+' are form delimiters and "%zz" is not a valid percent escape. The value
        // must come back with none of them decoded or split.
        QTest::newRow("form delimiters") << "a&b=c+d%20e%zz";
        QTest::newRow("emoji and accents") << "Taxi 🚕 pour Zoë — « déjà » ✓";
        QTest::newRow("backslash and newline") << "C:\\temp\\n\nligne 2\t;";
        // '%' and '_' are LIKE wildcards. The user_list search below must still match this text as
        // a literal.
        QTest::newRow("like wildcards") << "100% _juste_ %";
        QTest::newRow("json") << "{\"status\":\"200\",\"data\":[]}";
    }
    // Runs once per data row against the same database, so notes, messages and clients from
    // earlier rows are still present. Every lookup below searches for its own id or text rather
    // than assuming an empty table.
    void hostileTextRoundTripsUnchanged()
    {
        QFETCH(QString, value);
        // The accounts count is taken before any write and compared at the end. None of the writes
        // below may add or remove an accounts row.
        const int accounts = server.query(QStringLiteral("SELECT count(*) FROM accounts")).toInt();

        const QJsonObject note =
            ask(QStringLiteral("add_note"),
                {{QStringLiteral("title"), value}, {QStringLiteral("content"), value}});
        QCOMPARE(text(note, "status"), QStringLiteral("200"));
        // The new note is found by its id from the add_note answer, because earlier rows have
        // already stored notes.
        const QString noteId = text(note.value(QLatin1String("data")).toObject(), "id");
        bool noteFound = false;
        // A page of 100 rows is asked for so the note fits alongside the notes added by earlier
        // data rows.
        for (const QJsonValue &v :
             rows(ask(QStringLiteral("get_notes"), {{QStringLiteral("rows"), 100}}))) {
            if (text(v.toObject(), "id") == noteId) {
                noteFound = true;
                QCOMPARE(text(v.toObject(), "title"), value);
                QCOMPARE(text(v.toObject(), "content"), value);
            }
        }
        QVERIFY(noteFound);

        // "who" = "0" addresses the public channel, which get_messages_public reads back.
        QCOMPARE(
            text(ask(QStringLiteral("send_message"), {{QStringLiteral("who"), QStringLiteral("0")},
                                                      {QStringLiteral("message"), value}}),
                 "status"),
            QStringLiteral("200"));
        // The test relies on get_messages_public listing the newest message first, so the first
        // row must be the one just sent.
        QCOMPARE(
            text(rows(ask(QStringLiteral("get_messages_public"))).first().toObject(), "message"),
            value);

        // Every data row reuses the same phone. The id read from this answer must still lead to a
        // stored client, so the server has to accept the repeat.
        const QJsonObject client = ask(QStringLiteral("create_user"),
                                       {{QStringLiteral("firstname"), value},
                                        {QStringLiteral("lastname"), value},
                                        {QStringLiteral("phone"), QStringLiteral("0600000000")},
                                        {QStringLiteral("base_address"), value}});
        // Reads the client back by the id from the creation answer. An empty id here would make
        // the lookup below fail.
        const QJsonObject stored =
            rows(ask(QStringLiteral("user_details"),
                     {{QStringLiteral("user_id"),
                       text(client.value(QLatin1String("data")).toObject(), "id")}}))
                .first()
                .toObject();
        QCOMPARE(text(stored, "lastname"), value);
        QCOMPARE(text(stored, "base_address"), value);
        // Searching with the text finds exactly what was stored.
        bool searched = false;
        // The hostile text itself is the search term. searched turns true if any returned row has
        // exactly that last name.
        for (const QJsonValue &v :
             rows(ask(QStringLiteral("user_list"),
                      {{QStringLiteral("name"), value}, {QStringLiteral("rows"), 100}})))
            searched |= text(v.toObject(), "lastname") == value;
        QVERIFY(searched);

        // Posted directly rather than through ask, because an address belongs to the customer
        // side. It needs the customer token, the trailing true and "isuser" = 1.
        const QJsonObject address =
            server.post({{QStringLiteral("p"), QStringLiteral("add_address")},
                         {QStringLiteral("isuser"), 1},
                         {QStringLiteral("name"), value},
                         {QStringLiteral("address"), value}},
                        customer, true);
        QCOMPARE(text(address, "status"), QStringLiteral("200"));
        bool addressFound = false;
        for (const QJsonValue &v :
             rows(server.post({{QStringLiteral("p"), QStringLiteral("get_addresses")},
                               {QStringLiteral("isuser"), 1}},
                              customer, true)))
            addressFound |=
                text(v.toObject(), "name") == value && text(v.toObject(), "address") == value;
        QVERIFY(addressFound);

        // After all four kinds of write, the accounts count must be unchanged and SQLite's
        // integrity_check must still answer "ok".
        QCOMPARE(server.query(QStringLiteral("SELECT count(*) FROM accounts")).toInt(), accounts);
        QCOMPARE(server.query(QStringLiteral("PRAGMA integrity_check")).toString(),
                 QStringLiteral("ok"));
    }

    // Each row gives a request, its bad fields and a substring that the error message must
    // contain. Several expected substrings are French words because the messages are.
    void missingOrMalformedFieldsGetAClearError_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QVariantMap>("fields");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("login without password")
            << "login_driver" << QVariantMap{{"phone", DriverPhone}} << "password";
        QTest::newRow("note without title")
            << "add_note" << QVariantMap{{"content", "x"}} << "title";
        // A title made only of spaces must be refused like a missing one.
        QTest::newRow("blank title") << "add_note" << QVariantMap{{"title", "   "}} << "title";
        QTest::newRow("order id not a number")
            << "order_details" << QVariantMap{{"id", "abc"}} << "id";
        QTest::newRow("negative id") << "get_history" << QVariantMap{{"id", "-4"}} << "id";
        QTest::newRow("status not a number")
            << "set_status" << QVariantMap{{"id", "1"}, {"status", "next"}} << "Statut";
        QTest::newRow("unknown order")
            << "order_details" << QVariantMap{{"id", "999999"}} << "existe";
        QTest::newRow("order without origin")
            << "order" << QVariantMap{{"date", "01/01/2030"}, {"hour", "10:00"}} << "origin";
        QTest::newRow("bad hour") << "order"
                                  << QVariantMap{{"date", "01/01/2030"},
                                                 {"hour", "25:00"},
                                                 {"origin", "x"}}
                                  << "heure";
        QTest::newRow("price not a number")
            << "save_price" << QVariantMap{{"id", "1"}, {"price", "cher"}} << "price";
        // The expected message cites 20, not the 7 that was sent.
        QTest::newRow("late sms of 7 minutes")
            << "send_late_sms" << QVariantMap{{"id", "1"}, {"time", "7"}} << "20";
        QTest::newRow("position out of range")
            << "set_position" << QVariantMap{{"lat", "123"}, {"long", "4"}} << "Position";
        QTest::newRow("secu number too short")
            << "amelie_secuData" << QVariantMap{{"numSecu", "123"}, {"pCaptchaSai", "1"}} << "13";
        QTest::newRow("picture not base64 png")
            << "driver_photo" << QVariantMap{{"image4", "%%%"}} << "PNG";
        QTest::newRow("volume over 100")
            << "save_radio_options" << QVariantMap{{"volume", "300"}} << "volume";
    }
    // Each bad request must get a numeric status of 400 or more. The same message must appear both
    // at the top level and as the first entry of "errors".
    void missingOrMalformedFieldsGetAClearError()
    {
        QFETCH(QString, request);
        QFETCH(QVariantMap, fields);
        QFETCH(QString, mentions);
        const QJsonObject answer = ask(request, fields);
        // toInt gives 0 for a missing or non-numeric status, so the >= 400 test also rejects an
        // answer with no status. On failure the whole answer is printed.
        QVERIFY2(text(answer, "status") != QLatin1String("200") &&
                     text(answer, "status").toInt() >= 400,
                 qPrintable(QJsonDocument(answer).toJson()));
        QVERIFY2(text(answer, "message").contains(mentions), qPrintable(text(answer, "message")));
        QCOMPARE(
            text(answer.value(QLatin1String("errors")).toArray().first().toObject(), "message"),
            text(answer, "message"));
    }

    // "rows" = "many" is not a number and "page" = "-3" is out of range. Both must fall back,
    // giving 20 rows on the first page instead of an error.
    void pagingFieldsOfTheWrongTypeFallBackToTheFirstPage()
    {
        const QJsonObject answer =
            ask(QStringLiteral("get_calls"), {{QStringLiteral("rows"), QStringLiteral("many")},
                                              {QStringLiteral("page"), QStringLiteral("-3")}});
        QCOMPARE(text(answer, "status"), QStringLiteral("200"));
        // 20 is the page size this test expects when "rows" cannot be used.
        QCOMPARE(rows(answer).size(), 20);
        // A very large row count is not cut down: one page must hold every row of the calls table.
        QCOMPARE(rows(ask(QStringLiteral("get_calls"),
                          {{QStringLiteral("rows"), QStringLiteral("100000")}}))
                     .size(),
                 server.query(QStringLiteral("SELECT count(*) FROM calls")).toInt());
    }

    // An unknown request name gives a 404 whose message repeats the name, so the caller can see
    // which request was not recognised.
    void unknownRequestNamesAreNamedInTheError()
    {
        const QJsonObject answer = ask(QStringLiteral("get_everything"));
        QCOMPARE(text(answer, "status"), QStringLiteral("404"));
        QVERIFY(text(answer, "message").contains(QStringLiteral("get_everything")));
        // A customer request on the driver entry point is unknown there.
        QCOMPARE(text(ask(QStringLiteral("get_card")), "status"), QStringLiteral("404"));
    }

    // A wrong or null secret gives 403 even with a valid token, and so does a login, which needs
    // no token, when it carries another secret. Bad tokens give 401. A valid token used for
    // another side or another driver gives 403.
    void secretAndTokenAreChecked()
    {
        const QVariantMap notes{{QStringLiteral("p"), QStringLiteral("get_notes")}};
        QCOMPARE(text(server.post(notes, driver, false, QStringLiteral("wrong")), "status"),
                 QStringLiteral("403"));
        QCOMPARE(text(server.post(notes, driver, false, QString()), "status"),
                 QStringLiteral("403"));
        QCOMPARE(text(server.post({{QStringLiteral("p"), QStringLiteral("login_driver")},
                                   {QStringLiteral("phone"), DriverPhone},
                                   {QStringLiteral("password"), DriverPassword}},
                                  QString(), false, QStringLiteral("rtxq7PLM4WQ2ZKD8BVn")),
                      "status"),
                 QStringLiteral("403"));
        // A form's own "secret" field is followed by the fixed item, which wins.
        const QByteArray body =
            DispatchServerProcess::encode({{"p", "get_notes"},
                                           {"secret", "wrong"},
                                           {"source", "app"},
                                           {"secret", DispatchServerProcess::Secret}});
        // postRaw sends the body exactly as encoded here. The pair's first member is the HTTP code
        // and its second is the parsed answer.
        QCOMPARE(text(server.postRaw(body, driver).second, "status"), QStringLiteral("200"));

        // Each token, whether null, "0", text that looks like SQL or a valid token with one extra
        // character, must be refused with 401 both in "status" and in "statusrequest".
        for (const QString &token : {QString(), QStringLiteral("0"), QStringLiteral("' OR '1'='1"),
                                     driver + QLatin1Char('x')}) {
            const QJsonObject answer = server.post(notes, token);
            QCOMPARE(text(answer, "status"), QStringLiteral("401"));
            QCOMPARE(text(answer, "statusrequest"), QStringLiteral("401"));
        }
        // The right token, but for the other side or for another driver's id.
        QCOMPARE(text(server.post(notes, customer), "status"), QStringLiteral("403"));
        // The driver's own valid token cannot read notes on behalf of driver id 2.
        QCOMPARE(text(ask(QStringLiteral("get_notes"),
                          {{QStringLiteral("driver_id"), QStringLiteral("2")}}),
                      "status"),
                 QStringLiteral("403"));
        // A driver token on the customer side, with "isuser" and the customer flag, is refused
        // with 403 rather than 401.
        QCOMPARE(text(server.post({{QStringLiteral("p"), QStringLiteral("get_addresses")},
                                   {QStringLiteral("isuser"), 1}},
                                  driver, true),
                      "status"),
                 QStringLiteral("403"));
    }

    // The body is a little over 9 MiB (9 × 1024 × 1024 bytes of 'a' plus the form prefix). The
    // test expects the server's size limit to lie below that.
    void oversizedBodiesAreRefused()
    {
        const QByteArray huge = "p=add_note&title=x&content=" + QByteArray(9 * 1024 * 1024, 'a');
        // The refusal must appear twice: as HTTP code 413 and as "413" in the answer's status,
        // with a message.
        const auto answer = server.postRaw(huge, driver);
        QCOMPARE(answer.first, 413);
        QCOMPARE(text(answer.second, "status"), QStringLiteral("413"));
        QVERIFY(!text(answer.second, "message").isEmpty());
        // No note titled 'x' may exist afterwards, so the oversized body was refused before it was
        // stored.
        QCOMPARE(
            server.query(QStringLiteral("SELECT count(*) FROM notes WHERE title = 'x'")).toInt(),
            0);
        // The server goes on serving.
        QCOMPARE(text(ask(QStringLiteral("get_notes")), "status"), QStringLiteral("200"));
    }

    // Each garbled body must still get HTTP 200 with a status inside the answer. Errors are
    // expected in the answer rather than as a transport failure, and the server must keep
    // answering after all five.
    void garbledBodiesDoNotCrashTheServer()
    {
        for (const QByteArray &body :
             {QByteArray(), QByteArray("%%%&&==&=&p"), QByteArray("p=%FF%FE%00&secret="),
              QByteArray("\x00\x01\x02", 3), QByteArray(5000, '&')}) {
            const auto answer = server.postRaw(body, driver);
            QCOMPARE(answer.first, 200);
            QVERIFY(!text(answer.second, "status").isEmpty());
        }
        QCOMPARE(text(ask(QStringLiteral("get_notes")), "status"), QStringLiteral("200"));
    }

    // A second server is started with the extra true argument and is sent 2500 requests. Each
    // request writes a log line, and both the requests and the stop must complete.
    void aLogPipeNobodyReadsDoesNotStallTheServer()
    {
        DispatchServerProcess careless;
        // This server is separate from the shared one, so its state and its log leave the other
        // tests untouched.
        QVERIFY(careless.start({}, true));
        // Each request logs a line; 2500 lines overflow a 64 KiB pipe.
        for (int i = 0; i < 2500; ++i) {
            const QJsonObject answer = careless.post(
                {{QStringLiteral("p"), QStringLiteral("get_cgu")}, {QStringLiteral("isuser"), 1}},
                QString(), true);
            QVERIFY2(text(answer, "status") == QLatin1String("200"),
                     qPrintable(QString::number(i)));
        }
        // stop() is timed. The test fails if it takes 4000 ms or more.
        QElapsedTimer stopping;
        stopping.start();
        careless.stop();
        QVERIFY(stopping.elapsed() < 4000);
    }

    // Sixty posts are queued at once through a QNetworkAccessManager rather than the fixture's
    // post, so the server receives them concurrently. Every one must succeed, and the log must not
    // mention a lock.
    void concurrentWritesAllSucceed()
    {
        constexpr int Writers = 60;
        QNetworkAccessManager manager;
        QList<QNetworkReply *> replies;
        for (int i = 0; i < Writers; ++i) {
            // The request uses the fixture's base URL with a trailing slash, the form content
            // type, and the token sent raw as Authorization.
            QNetworkRequest request(QUrl(server.baseUrl() + QStringLiteral("/")));
            request.setHeader(QNetworkRequest::ContentTypeHeader,
                              QStringLiteral("application/x-www-form-urlencoded"));
            request.setRawHeader("Authorization", driver.toUtf8());
            // Odd i gives add_note and even i gives send_message. Each body carries both the note
            // and the message fields and lists "source" and "secret" explicitly, as the raw body
            // in secretAndTokenAreChecked does.
            const QByteArray body =
                DispatchServerProcess::encode({{"p", i % 2 ? "add_note" : "send_message"},
                                               {"title", QStringLiteral("parallèle %1").arg(i)},
                                               {"message", QStringLiteral("parallèle %1").arg(i)},
                                               {"who", "0"},
                                               {"source", "app"},
                                               {"secret", DispatchServerProcess::Secret}});
            replies << manager.post(request, body);
        }
        // QTRY_VERIFY_WITH_TIMEOUT runs the event loop until every reply has finished, for up to
        // 30000 ms. The manager works only while the loop runs.
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(replies.begin(), replies.end(),
                                             [](QNetworkReply *r) { return r->isFinished(); }),
                                 30000);
        for (QNetworkReply *reply : replies) {
            const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
            QCOMPARE(text(answer, "status"), QStringLiteral("200"));
            // Each reply is deleted once read. Otherwise the replies would stay alive until the
            // manager, their parent, is destroyed.
            delete reply;
        }
        // With i from 0 to 59, the 30 odd values wrote notes and the 30 even values wrote
        // messages, so each count must be Writers / 2 = 30.
        QCOMPARE(
            server
                .query(QStringLiteral("SELECT count(*) FROM notes WHERE title LIKE 'parallèle %'"))
                .toInt(),
            Writers / 2);
        QCOMPARE(server
                     .query(QStringLiteral(
                         "SELECT count(*) FROM messages WHERE text LIKE 'parallèle %'"))
                     .toInt(),
                 Writers / 2);
        // The server log must not contain "locked" after the concurrent writes.
        QVERIFY(!server.log().contains(QStringLiteral("locked")));
    }
};

QTEST_GUILESS_MAIN(TestDispatchBadInput)
#include "tst_dispatch_badinput.moc"
