/*
 * Checks the HTTP transport end to end against a loopback TestHttpServer. Each test sends one form
 * through HTTP::request on a pool thread, then inspects either what the server recorded (method,
 * path, headers, body fields) or what the call returned. init points KORRIVANTO_API_URL at a fresh
 * server and resets the settings file before every test, so tokens, secrets and the stored version
 * never carry from one test to the next. Bodies that are not objects and failed transfers come
 * back as objects tagged by their custom member, with the sent form echoed under request.
 */
#include "api/http.h"
#include "core/appconfig.h"
#include "core/settingsstore.h"
#include "korrivantoversion.h"
#include "testhttpserver.h"

#include <QJsonArray>
#include <QtConcurrent>
#include <QtTest>

using Answer = TestHttpServer::Answer;

// The transport against a real loopback server. Requests run on a pool thread,
// as they do in the workers, while the test thread keeps its event loop free.
class TestHttp : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestHttpServer> m_server;

    // Builds a fresh HTTP object inside QtConcurrent::run so it is created, used and destroyed on
    // a pool thread, then blocks until the result is ready. With an empty baseUrl the request
    // still reaches the server named in KORRIVANTO_API_URL, which every test but the refused-port
    // row relies on.
    QJsonObject send(const QVariantMap &form, int timeoutMs = HTTP::DefaultTimeoutMs,
                     const QString &baseUrl = QString())
    {
        auto future = QtConcurrent::run([form, timeoutMs, baseUrl] {
            HTTP http(timeoutMs);
            return http.request(form, QString(), baseUrl);
        });
        future.waitForFinished();
        return future.result();
    }

    // Returns the single request the server recorded. On any other count it only warns and returns
    // the first, or a default Request when there is none, so the comparisons that follow are what
    // fail.
    TestHttpServer::Request onlyRequest()
    {
        const auto requests = m_server->requests();
        if (requests.size() != 1)
            qWarning() << "expected one request, got" << requests.size();
        return requests.value(0);
    }

private slots:
    void init()
    {
        // A new server per test starts with an empty request log and answer queue; its address is
        // exported so requests without an explicit base URL reach it.
        m_server = std::make_unique<TestHttpServer>();
        qputenv("KORRIVANTO_API_URL", m_server->baseUrl().toUtf8());
        // Removing the settings file drops any token or secret stored by an earlier test; the
        // version is then stored again, matching what fixedHeadersInTheirOrder expects in the
        // AppVersion header.
        QFile::remove(SettingsStore::filePath());
        SettingsStore::setValue(SettingsKey::AppVersion, QStringLiteral(KORRIVANTO_VERSION));
    }

    // Routing depends on whether isuser is present: forms with it go to /index_users.php, others
    // to the root path. The third row shows that even an empty isuser value selects the customer
    // endpoint.
    void customerRequestsGoToTheirEndpoint_data()
    {
        QTest::addColumn<QVariantMap>("form");
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("driver") << QVariantMap{{"p", "get_dashboard"}} << QByteArray("/");
        QTest::newRow("customer") << QVariantMap{{"p", "user"}, {"isuser", 1}}
                                  << QByteArray("/index_users.php");
        QTest::newRow("customer, empty isuser")
            << QVariantMap{{"p", "user"}, {"isuser", ""}} << QByteArray("/index_users.php");
    }
    void customerRequestsGoToTheirEndpoint()
    {
        QFETCH(QVariantMap, form);
        QFETCH(QByteArray, path);
        send(form);
        const auto request = onlyRequest();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, path);
    }

    // After each header's value is checked, the loop keeps only the four named headers,
    // lower-cased because header names are case-insensitive, in the order they arrived. Any other
    // headers the client sends do not affect the order check.
    void fixedHeadersInTheirOrder()
    {
        SettingsStore::setValue(SettingsKey::Token, QStringLiteral("tok-123"));
        send({{"p", "x"}});
        const auto request = onlyRequest();
        QCOMPARE(request.header("User-Agent"), QByteArray("_Korrivanto-API-v2.0_"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(request.header("Authorization"), QByteArray("tok-123"));
        QCOMPARE(request.header("AppVersion"), QByteArray(KORRIVANTO_VERSION));
        QStringList order;
        for (const auto &h : request.headers) {
            const QString name = QString::fromLatin1(h.first).toLower();
            if (QStringList{"user-agent", "content-type", "authorization", "appversion"}.contains(
                    name))
                order << name;
        }
        QCOMPARE(order, (QStringList{"user-agent", "content-type", "authorization", "appversion"}));
    }

    // The reset settings hold no token, yet Authorization is still sent, with an empty value
    // rather than left out.
    void emptyTokenStillSendsTheHeader()
    {
        send({{"p", "x"}});
        const auto request = onlyRequest();
        QVERIFY(request.hasHeader("Authorization"));
        QCOMPARE(request.header("Authorization"), QByteArray());
    }

    // The expected list shows how the body is laid out. The caller's items come first, sorted by
    // key (a, b, p, secret, source, z), with numbers turned into text such as -1.5. A source=app
    // item and the secret stored in settings are then appended, even when the form already holds
    // those keys, so both copies are sent.
    void bodyItemsInKeyOrderThenSourceAndSecret()
    {
        SettingsStore::setValue(SettingsKey::ApiSecret, QStringLiteral("s3cret"));
        send({{"p", "x"},
              {"b", 2},
              {"a", "1"},
              {"source", "page"},
              {"secret", "mine"},
              {"z", -1.5}});
        using Item = QPair<QString, QString>;
        const QList<Item> expected{{"a", "1"},         {"b", "2"},          {"p", "x"},
                                   {"secret", "mine"}, {"source", "page"},  {"z", "-1.5"},
                                   {"source", "app"},  {"secret", "s3cret"}};
        QCOMPARE(onlyRequest().formItems(), expected);
    }

    // With no ApiSecret in settings, the appended secret falls back to a built-in value, which
    // this test pins.
    void defaultSecret()
    {
        send({{"p", "x"}});
        QCOMPARE(onlyRequest().formItems().last(),
                 (QPair<QString, QString>{"secret", "rtwm4EEB4AM5QPJ2MQI"}));
    }

    // The message mixes &, =, +, %, quotes and non-ASCII text. Five items (three form keys plus
    // source and secret) and an exact round trip of each field show that the encoding keeps every
    // value as one field, unchanged after decoding.
    void valuesArriveIntactAsOneField()
    {
        const QString tricky = QStringLiteral("a&p=logout&b+c %41 \"q\" 'q' é à ç € 100%");
        send({{"p", "send_message"}, {"message", tricky}, {"k&=", "v"}});
        const auto items = onlyRequest().formItems();
        QCOMPARE(items.size(), 5);
        QCOMPARE(onlyRequest().field("message"), tricky);
        QCOMPARE(onlyRequest().field("p"), QStringLiteral("send_message"));
        QCOMPARE(onlyRequest().field("k&="), QStringLiteral("v"));
    }

    // Each row is a body that does not parse to a JSON object: an array, nothing at all, an HTML
    // error page, and an object cut short.
    void answersThatAreNotAnObject_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("array") << 200 << QByteArray("[]");
        QTest::newRow("empty") << 200 << QByteArray();
        QTest::newRow("html 500") << 500 << QByteArray("<html><body>Internal error</body></html>");
        QTest::newRow("truncated") << 200 << QByteArray("{\"status\":\"200\"");
    }
    // Whatever the status, the result has exactly two members: custom set to INVALIDJSON, and the
    // sent form under request, with the number 3 kept as a JSON number.
    void answersThatAreNotAnObject()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        m_server->enqueue(Answer::html(body, status));
        const QJsonObject answer = send({{"p", "x"}, {"n", 3}});
        QCOMPARE(answer.value("custom").toString(), QStringLiteral("INVALIDJSON"));
        QCOMPARE(answer.value("request").toObject(), (QJsonObject{{"p", "x"}, {"n", 3}}));
        QCOMPARE(answer.size(), 2);
    }

    // A 404 whose body is a JSON object is returned as parsed, so a non-2xx status alone does not
    // turn the answer into a failure.
    void httpErrorBodiesAreRead()
    {
        m_server->enqueue(Answer::json(R"({"status":"404","message":"Introuvable"})", 404));
        const QJsonObject answer = send({{"p", "x"}});
        QCOMPARE(answer.value("status").toString(), QStringLiteral("404"));
        QCOMPARE(answer.value("message").toString(), QStringLiteral("Introuvable"));
    }

    // A request member in the server's answer is overwritten by the form that was actually sent,
    // while other members such as data pass through untouched.
    void serverRequestMemberIsReplaced()
    {
        m_server->enqueue(Answer::json(R"({"status":"200","request":{"p":"forged"},"data":[1]})"));
        const QJsonObject answer = send({{"p", "x"}, {"driver_id", "42"}});
        QCOMPARE(answer.value("request").toObject(),
                 (QJsonObject{{"p", "x"}, {"driver_id", "42"}}));
        QCOMPARE(answer.value("data").toArray(), QJsonArray{1});
    }

    void failedTransfersBecomeNetworkTimeout_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("refused port") << true;
        QTest::newRow("no answer within the limit") << false;
    }
    // Covers both kinds of failure. A closed port refuses at once, while a silent server keeps the
    // request open until the 300 ms limit cancels it. Either way the result carries custom
    // NETWORKTIMEOUT, a non-empty det and the sent form. Only the timeout row pins det to Qt's
    // cancel message and checks that about the full limit elapsed.
    void failedTransfersBecomeNetworkTimeout()
    {
        QFETCH(bool, refused);
        QString base;
        // An explicit base URL overrides the one in the environment, here pointing at a port with
        // no listener.
        if (refused)
            base = QStringLiteral("http://127.0.0.1:%1").arg(TestHttpServer::closedPort());
        else
            m_server->enqueue(Answer::silence());
        QElapsedTimer clock;
        clock.start();
        const QJsonObject answer = send({{"p", "x"}}, 300, base);
        QCOMPARE(answer.value("custom").toString(), QStringLiteral("NETWORKTIMEOUT"));
        QVERIFY(!answer.value("det").toString().isEmpty());
        QCOMPARE(answer.value("request").toObject(), (QJsonObject{{"p", "x"}}));
        if (!refused) {
            QCOMPARE(answer.value("det").toString(), QStringLiteral("Operation canceled"));
            QVERIFY(clock.elapsed() >= 250); // the timer may fire a little early
        }
    }

    // networkFailure is called directly; quotes and backslashes in the text come back unchanged in
    // det.
    void failureTextIsCarriedIntact()
    {
        const QString det = QStringLiteral("proxy \"corp\" said C:\\no");
        const QJsonObject answer = HTTP::networkFailure(det);
        QCOMPARE(answer.value("custom").toString(), QStringLiteral("NETWORKTIMEOUT"));
        QCOMPARE(answer.value("det").toString(), det);
    }
};

QTEST_GUILESS_MAIN(TestHttp)
#include "tst_http.moc"
