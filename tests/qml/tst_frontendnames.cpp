/*
 * Checks two rules of the QML and JavaScript sources by reading files as plain text, in a test
 * that needs no window. `readTree` loads a folder into a map keyed by relative path.
 * `requestsBuiltTwice` and `eventProblems` are pure functions over such maps that return the
 * offending names or readable problem lines. Data-driven tests first run them on small inline
 * fixtures, each holding one fault. Two more tests then run them on the project's `qml` folder,
 * its native folders and `docs/data-store.md` under `PROJECT_DIR`, printing each finding before
 * failing.
 */
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

// Two rules of the front end's sources that no compiler checks:
// - a request map of a given name (`p: "name"`) is written in one file only
//   (js/Requests.js, or a feature's own table), so its fields cannot drift;
// - every store event (js/Events.js) that is handled is raised, and every
//   event raised is handled or listed as awaiting its screen, with a line in
//   docs/data-store.md.
// The checks are plain functions over file texts, tried first on small
// fixtures that hold each fault, then on the real tree.

namespace {

using Sources = QMap<QString, QString>; // file name -> text

// A file that cannot be opened reads as empty. For the catalogue, that makes the check that the
// catalogue was read fail.
QString readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Keys are paths relative to `root` with forward slashes, such as "js/Events.js", which is how the
// catalogue is later taken out of the map.
Sources readTree(const QString &root, const QStringList &patterns)
{
    Sources sources;
    QDirIterator it(root, patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        sources.insert(QDir(root).relativeFilePath(path), readFile(path));
    }
    return sources;
}

// Request names written in more than one file, each with its files.
QMap<QString, QStringList> requestsBuiltTwice(const Sources &sources)
{
    // `\b` and the colon right after `p` keep other keys out. "prop:" fails at the colon, and in
    // "step:" there is no word boundary before `p`.
    static const QRegularExpression requestName(
        QStringLiteral(R"re(\bp\s*:\s*"([A-Za-z0-9_]+)")re"));
    QMap<QString, QStringList> files;
    for (auto it = sources.cbegin(); it != sources.cend(); ++it) {
        // The set is per file, so a name used twice in one file is counted once, as in the row
        // "twice in one file".
        QSet<QString> names;
        for (auto m = requestName.globalMatch(it.value()); m.hasNext();)
            names.insert(m.next().captured(1));
        for (const QString &name : names)
            files[name].append(it.key());
    }
    QMap<QString, QStringList> twice;
    // Only names seen in more than one file are kept. `QMap` sorts its keys, so the tests can
    // compare them as a list.
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        if (it.value().size() > 1)
            twice.insert(it.key(), it.value());
    }
    return twice;
}

// Returns the trimmed, non-empty entries of `var <list> = [ ... ]`, up to the first `]`. For
// example, "var awaitingHandler = [Later];" gives {"Later"}, and a missing list gives an empty
// one.
QStringList listNamed(const QString &catalogue, const QString &list)
{
    const QRegularExpression re(QStringLiteral(R"(var\s+%1\s*=\s*\[([^\]]*)\])").arg(list));
    const QString body = re.match(catalogue).captured(1);
    QStringList names;
    for (const QString &part : body.split(QLatin1Char(','))) {
        const QString name = part.trimmed();
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

// Everything wrong with the events: an empty list is a pass.
QStringList eventProblems(const QString &catalogue, const Sources &sources,
                          const QString &nativeSources, const QString &docs)
{
    QStringList problems;
    // Only `var` names starting with a capital and set to a quoted word count as events, so the
    // lowercase lists are left out. In the fixture this maps Ready to "ready", Gone to "gone", and
    // so on.
    static const QRegularExpression constant(
        QStringLiteral(R"re(var\s+([A-Z][A-Za-z0-9]*)\s*=\s*"(\w+)")re"));
    QMap<QString, QString> names; // constant -> event name
    for (auto m = constant.globalMatch(catalogue); m.hasNext();) {
        const auto match = m.next();
        names.insert(match.captured(1), match.captured(2));
    }
    // These catalogue lists can be named as `Events.<list>` without being events.
    const QSet<QString> lists{QStringLiteral("navigations"), QStringLiteral("raisedNatively"),
                              QStringLiteral("awaitingHandler")};

    static const QRegularExpression literalEmit(QStringLiteral(R"(emitEvent\(\s*")"));
    static const QRegularExpression literalCompare(QStringLiteral(R"(functionName\s*===?\s*")"));
    static const QRegularExpression raising(QStringLiteral(R"(emitEvent\(\s*Events\.(\w+)\s*\))"));
    static const QRegularExpression use(QStringLiteral(R"(\bEvents\.(\w+))"));
    QSet<QString> raised;
    QSet<QString> handled;
    for (auto it = sources.cbegin(); it != sources.cend(); ++it) {
        const QString &text = it.value();
        // A file with a quoted name in `emitEvent(` or in a `functionName` comparison is reported
        // once, however many times the pattern occurs.
        if (literalEmit.match(text).hasMatch() || literalCompare.match(text).hasMatch())
            problems << it.key() +
                            QStringLiteral(": an event name written as text, not from Events");
        // The offsets of the constants inside `emitEvent(...)` are recorded, so the loop below
        // does not also count those same mentions as handlers.
        QSet<int> emitted; // offsets of the constants that emitEvent raises
        for (auto m = raising.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            raised.insert(match.captured(1));
            emitted.insert(match.capturedStart(1));
        }
        for (auto m = use.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            const QString name = match.captured(1);
            // `js` is skipped because a path such as "js/Events.js" holds the text `Events.js`.
            if (lists.contains(name) || name == QLatin1String("js"))
                continue;
            // An unknown name is reported even when it is only raised, since every raised constant
            // is also matched here. This gives "Events.Typo is not in the catalogue".
            if (!names.contains(name))
                problems << it.key() + QStringLiteral(": Events.") + name +
                                QStringLiteral(" is not in the catalogue");
            else if (!emitted.contains(match.capturedStart(1)))
                handled.insert(name);
        }
    }
    // Each natively raised constant needs its event name in double quotes somewhere in the native
    // text. In the fixture, FromNative needs `"fromNative"`, so an empty native text gives one
    // problem. It counts as raised either way.
    for (const QString &name : listNamed(catalogue, QStringLiteral("raisedNatively"))) {
        if (!nativeSources.contains(QLatin1Char('"') + names.value(name) + QLatin1Char('"')))
            problems << name + QStringLiteral(
                                   " is listed as raised by native code, which never names it");
        raised.insert(name);
    }
    const QStringList awaiting = listNamed(catalogue, QStringLiteral("awaitingHandler"));
    // Each catalogue constant is judged on its own and can collect more than one line. In
    // "handled, never raised", Gone appears only in `case Events.Gone:`, which gives just the
    // first message.
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        const QString &name = it.key();
        const bool isRaised = raised.contains(name);
        const bool isHandled = handled.contains(name);
        const bool isAwaiting = awaiting.contains(name);
        if (isHandled && !isRaised)
            problems << name + QStringLiteral(" is handled but nothing raises it");
        if (isRaised && !isHandled && !isAwaiting)
            problems << name + QStringLiteral(" is raised but nothing handles it");
        if (isAwaiting && isHandled)
            problems << name + QStringLiteral(" is handled now: take it off awaitingHandler");
        if (isAwaiting && !isRaised)
            problems << name + QStringLiteral(" awaits a handler but nothing raises it");
        if (!isRaised && !isHandled && !isAwaiting)
            problems << name + QStringLiteral(" is neither raised nor handled");
        // The docs must hold the event's name, not the constant's, in backticks, for example
        // `gone`.
        if (!docs.contains(QLatin1Char('`') + it.value() + QLatin1Char('`')))
            problems << it.value() + QStringLiteral(" has no line in docs/data-store.md");
    }
    return problems;
}

// The fixture has four events: FromNative is raised only natively, and Later is raised but listed
// as awaiting a handler.
const QString fixtureCatalogue = QStringLiteral(R"(.pragma library
var Ready = "ready";
var Gone = "gone";
var Later = "later";
var FromNative = "fromNative";
var raisedNatively = [FromNative];
var awaitingHandler = [Later];
)");

// All four event names are documented, so no fixture row fails on documentation except the one
// that passes its own text.
const QString fixtureDocs = QStringLiteral("`ready` `gone` `later` `fromNative`");

} // namespace

class TestFrontendNames : public QObject
{
    Q_OBJECT

private slots:
    void requestsBuiltTwiceAreFound_data()
    {
        QTest::addColumn<Sources>("sources");
        QTest::addColumn<QStringList>("twice");
        QTest::newRow("one file each")
            << Sources{{"a.qml", R"(cm.openThreadOne({ p: "get_notes" }))"},
                       {"b.js", R"(return { p: "get_card", fill: "" };)"}}
            << QStringList();
        QTest::newRow("same name in two files")
            << Sources{{"a.qml", R"({ p: "get_notes", page: 1 })"},
                       {"b.js", R"({p:"get_notes", page: "1"})"}}
            << QStringList{"get_notes"};
        QTest::newRow("twice in one file is one builder's business")
            << Sources{{"a.js", R"({ p: "driver", fill: "x" } ... { p: "driver", fill: "y" })"}}
            << QStringList();
        QTest::newRow("a key ending in p is not a request")
            << Sources{{"a.js", R"({ prop: "driver" })"}, {"b.js", R"({ step: "driver" })"}}
            << QStringList();
    }
    void requestsBuiltTwiceAreFound()
    {
        QFETCH(Sources, sources);
        QFETCH(QStringList, twice);
        // Keys come back sorted, so an expected list with several names must be in sorted order.
        QCOMPARE(requestsBuiltTwice(sources).keys(), twice);
    }

    void eventProblemsAreFound_data()
    {
        QTest::addColumn<Sources>("sources");
        QTest::addColumn<QString>("native");
        QTest::addColumn<QStringList>("problems");
        const QString emitReady = QStringLiteral("store.emitEvent(Events.Ready)");
        const QString handleReady = QStringLiteral("if (functionName === Events.Ready) go()");
        const QString emitGone = QStringLiteral("emitEvent(Events.Gone)");
        const QString handleGone = QStringLiteral("case Events.Gone:");
        const QString emitLater = QStringLiteral("emitEvent(Events.Later)");
        const QString handleNative = QStringLiteral("case Events.FromNative:");
        const QString native =
            QStringLiteral(R"(call(Fn::emitEvent, {QStringLiteral("fromNative")}))");
        // In the sound row, Ready and Gone are raised and handled, Later is raised and awaiting,
        // and FromNative is raised natively and handled. That gives no problems.
        const Sources sound{{"a.qml", emitReady + "\n" + emitGone + "\n" + emitLater},
                            {"b.qml", handleReady + "\n" + handleGone + "\n" + handleNative}};
        QTest::newRow("sound") << sound << native << QStringList();

        Sources unhandled = sound;
        unhandled["b.qml"] = handleReady + "\n" + handleNative;
        QTest::newRow("raised, never handled")
            << unhandled << native << QStringList{"Gone is raised but nothing handles it"};

        Sources neverRaised = sound;
        neverRaised["a.qml"] = emitReady + "\n" + emitLater;
        QTest::newRow("handled, never raised")
            << neverRaised << native << QStringList{"Gone is handled but nothing raises it"};

        Sources stale = sound;
        // A handler for Later in a third file makes it handled while still listed as awaiting.
        stale["c.qml"] = QStringLiteral("case Events.Later:");
        QTest::newRow("awaiting but handled")
            << stale << native << QStringList{"Later is handled now: take it off awaitingHandler"};

        QTest::newRow("native name not in the native code")
            << sound << QString()
            << QStringList{"FromNative is listed as raised by native code, which never names it"};

        Sources literal = sound;
        // A quoted name is not matched as a use of `Events`, so this row yields only the bare-text
        // problem.
        literal["c.qml"] = QStringLiteral(R"(store.emitEvent("ready"))");
        QTest::newRow("bare text")
            << literal << native
            << QStringList{"c.qml: an event name written as text, not from Events"};

        Sources unknown = sound;
        unknown["c.qml"] = QStringLiteral("emitEvent(Events.Typo)");
        QTest::newRow("not in the catalogue")
            << unknown << native << QStringList{"c.qml: Events.Typo is not in the catalogue"};
    }
    void eventProblemsAreFound()
    {
        QFETCH(Sources, sources);
        QFETCH(QString, native);
        QFETCH(QStringList, problems);
        QCOMPARE(eventProblems(fixtureCatalogue, sources, native, fixtureDocs), problems);
    }

    void eventWithoutDocumentationIsFound()
    {
        // Bare mentions in `b.qml` count as handlers. With `gone` missing from the docs, the only
        // problem is the documentation line, which is keyed by the event name.
        const Sources sources{
            {"a.qml", "emitEvent(Events.Ready) emitEvent(Events.Gone) emitEvent(Events.Later)"},
            {"b.qml", "Events.Ready Events.Gone Events.FromNative"}};
        QCOMPARE(eventProblems(fixtureCatalogue, sources, QStringLiteral("\"fromNative\""),
                               QStringLiteral("`ready` `later` `fromNative`")),
                 QStringList{"gone has no line in docs/data-store.md"});
    }

    void noRequestIsBuiltInTwoFiles()
    {
        const auto twice =
            requestsBuiltTwice(readTree(QStringLiteral(PROJECT_DIR "/qml"), {"*.qml", "*.js"}));
        for (auto it = twice.cbegin(); it != twice.cend(); ++it)
            qWarning().noquote() << it.key() << "is built in"
                                 << it.value().join(QStringLiteral(", "));
        QVERIFY2(twice.isEmpty(), "a request map is built in two files: give it one builder");
    }

    void everyEventIsRaisedAndHandled()
    {
        Sources sources = readTree(QStringLiteral(PROJECT_DIR "/qml"), {"*.qml", "*.js"});
        // The catalogue is taken out of the sources so that it is read as the catalogue and not
        // checked as one more source file.
        const QString catalogue = sources.take(QStringLiteral("js/Events.js"));
        QVERIFY2(!catalogue.isEmpty(), "the catalogue qml/js/Events.js is read");
        QString native;
        // The native folders are joined into one text, which is only searched for quoted event
        // names.
        for (const char *folder :
             {"core", "api", "bridge", "workers", "radio", "healthcard", "app"}) {
            const Sources cpp =
                readTree(QStringLiteral(PROJECT_DIR "/") + QLatin1String(folder), {"*.cpp", "*.h"});
            for (const QString &text : cpp)
                native += text;
        }
        const QStringList problems =
            eventProblems(catalogue, sources, native,
                          readFile(QStringLiteral(PROJECT_DIR "/docs/data-store.md")));
        for (const QString &p : problems)
            qWarning().noquote() << p;
        QVERIFY2(problems.isEmpty(), "the events catalogue and the sources disagree");
    }
};

// The checks only read files, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestFrontendNames)
#include "tst_frontendnames.moc"
