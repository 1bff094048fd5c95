/*
 * Checks the masking and shortening the API client applies before it writes forms and answers to
 * the debug log. Redact::map and Redact::logText work on structured data and mask by key at any
 * depth of maps, lists and JSON. Redact::rawText scans answers that are not JSON for
 * secret-looking keys, and Redact::cut shortens long text and notes its full length.
 */
#include "core/redact.h"

#include <QJsonArray>
#include <QtTest>

// What the API client writes to the debug log for forms and answers.
class TestRedact : public QObject
{
    Q_OBJECT

private slots:
    // Masking goes by key, not by position. pass, vitale_pass, cardCvx and token are replaced with
    // *** inside nested maps and inside maps held in lists, while plain list entries and ordinary
    // keys such as name pass through. In the JSON half, password_confirm under request is hidden
    // as well, and id stays readable.
    void secretsAreMaskedAtEveryDepth()
    {
        const QVariantMap form{{"p", "update_driver"},
                               {"pass", "x1"},
                               {"vitale_pass", "x2"},
                               {"nested", QVariantMap{{"cardCvx", "123"}, {"name", "Léa"}}},
                               {"rows", QVariantList{QVariantMap{{"token", "t1"}}, "plain"}}};
        const QVariantMap masked = Redact::map(form);
        QCOMPARE(masked.value("pass").toString(), QStringLiteral("***"));
        QCOMPARE(masked.value("vitale_pass").toString(), QStringLiteral("***"));
        QCOMPARE(masked.value("nested").toMap().value("cardCvx").toString(), QStringLiteral("***"));
        QCOMPARE(masked.value("nested").toMap().value("name").toString(), QStringLiteral("Léa"));
        const QVariantList rows = masked.value("rows").toList();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).toMap().value("token").toString(), QStringLiteral("***"));
        QCOMPARE(rows.at(1).toString(), QStringLiteral("plain"));

        const QJsonObject answer{{"token", "t0k"},
                                 {"data", QJsonArray{QJsonObject{{"password", "pw"}, {"id", 1}}}},
                                 {"request", QJsonObject{{"password_confirm", "pw"}}}};
        const QString text = Redact::logText(answer);
        QVERIFY(!text.contains("t0k"));
        QVERIFY(!text.contains("\"pw\""));
        QVERIFY(text.contains("\"id\":1"));
    }

    // With a 100000-character limit, only the first rows of data are kept: row 4 appears, row 5
    // does not, and a note gives the full count of 1000 items. cut keeps the first 10 characters
    // of a 50-character string and appends the original length.
    void largeAnswersAreShortened()
    {
        QJsonArray rows;
        for (int i = 0; i < 1000; ++i)
            rows.append(QJsonObject{{"idc", QString::number(i)}, {"origin", QString(300, 'x')}});
        const QString text =
            Redact::logText(QJsonObject{{"status", "200"}, {"data", rows}}, 100000);
        QVERIFY(text.contains("\"idc\":\"4\""));
        QVERIFY(!text.contains("\"idc\":\"5\""));
        QVERIFY(text.contains("1000 items"));
        QCOMPARE(Redact::cut(QString(50, 'a'), 10), QString(10, 'a') + "… (50 characters)");
    }

    // Answers that are not JSON are logged as text: every value after a
    // secret key is masked, whatever shape the server gave the pair.
    void malformedAnswersAreMasked_data()
    {
        // In each row, kept is text that must survive masking, showing that only the secret value
        // is replaced and the pairs around it stay readable.
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("kept");
        QTest::newRow("json cut short")
            << "{\"status\":\"200\",\"token\":\"S3cr3t-v4lue\",\"user_id\":\"42\""
            << "\"user_id\":\"42\"";
        QTest::newRow("json after a warning")
            << "Warning: Undefined index<br/>{\"password\" : \"S3cr3t-v4lue\", \"id\":7"
            << "Warning";
        QTest::newRow("form echo") << "p=login_driver&phone=0612&pass=S3cr3t-v4lue&source=app"
                                   << "phone=0612";
        QTest::newRow("service key") << "mapbox_key=S3cr3t-v4lue google_key: x"
                                     << "google_key";
        QTest::newRow("url encoded") << "secret=S3cr3t-v4lue%26x&ok=1"
                                     << "ok=1";
        QTest::newRow("upper case") << "PASSWORD: S3cr3t-v4lue\nname: Léa"
                                    << "name: Léa";
        QTest::newRow("php dump")
            << "Array\n(\n    [cardNumber] => S3cr3t-v4lue\n    [name] => x\n)"
            << "[name] => x";
        QTest::newRow("var dump") << "[\"cardCvx\"]=>\n  string(12) \"S3cr3t-v4lue\""
                                  << "cardCvx";
        QTest::newRow("single quotes") << "{'api_secret': 'S3cr3t-v4lue'}"
                                       << "api_secret";
        QTest::newRow("escaped json in a string")
            << "{\"data\":\"{\\\"token\\\":\\\"S3cr3t-v4lue\\\",\\\"id\\\":1}\""
            << "\\\"id\\\":1";
        QTest::newRow("pair inside a message")
            << "<b>Fatal</b> \"error\":\"bad request pass=S3cr3t-v4lue in form\""
            << "Fatal";
        // The 1985 spaces place the secret value across the 2000th character of the body, where
        // the length limit cuts it; no part of the value may survive on either side of the cut.
        QTest::newRow("value cut off by the length limit")
            << QString(1985, ' ') + "\"token\":\"S3cr3t-v4lue\""
            << "token";
    }
    // Both halves of the secret are checked separately, so a mask that covers only part of the
    // value still fails. The *** check shows the value was masked, not just dropped.
    void malformedAnswersAreMasked()
    {
        QFETCH(QString, body);
        QFETCH(QString, kept);
        const QString text = Redact::rawText(body);
        QVERIFY2(!text.contains("S3cr3t"), qPrintable(text));
        QVERIFY2(!text.contains("v4lue"), qPrintable(text));
        QVERIFY2(text.contains(kept), qPrintable(text));
        QVERIFY2(text.contains("***"), qPrintable(text));
    }

    // Words that merely contain a secret key, such as keyword, passage and tokens, are left alone,
    // so the whole body comes back unchanged. A 5000-character body with a limit of 10 is
    // shortened the same way cut does it.
    void malformedAnswersKeepTheirOtherText()
    {
        const QString body = "<html>Bad gateway: keyword=none, passage=12, tokens: 3</html>";
        QCOMPARE(Redact::rawText(body), body);
        QCOMPARE(Redact::rawText(QString(5000, 'a'), 10), QString(10, 'a') + "… (5000 characters)");
    }
};

QTEST_GUILESS_MAIN(TestRedact)
#include "tst_redact.moc"
