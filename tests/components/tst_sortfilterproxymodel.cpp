/*
 * Tests QQmlSortFilterProxyModel from C++ and from QML, with filters, sorters and proxy roles
 * applied to a QStandardItemModel source built by People. Results are read back in proxy row order
 * through names or displayed. Most tests attach their filter, sorter and role objects and the
 * source, then call componentComplete before checking anything; the first test shows that nothing
 * is applied before that call. QAbstractItemModelTester and QSignalSpy check the signals the proxy
 * emits while the source changes. WarningCounter temporarily replaces the global message handler
 * so the QML tests can count the warnings an ExpressionSorter produces when its expression fails.
 */
#include "filters/rangefilter.h"
#include "filters/valuefilter.h"
#include "proxyroles/joinrole.h"
#include "qqmlsortfilterproxymodel.h"
#include "sorters/rolesorter.h"

#include <QAbstractItemModelTester>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QtTest>

using namespace qqsfpm;

namespace {

// The roles start after Qt::UserRole so they cannot clash with Qt's built-in roles. Proxy roles
// are numbered after the last source role, which is why the joined role is expected at AgeRole +
// 1.
enum Role { NameRole = Qt::UserRole + 1, AgeRole };

// Returns a one-item row, the form appendRow and insertRow take for this single-column model. The
// model takes ownership of the item once it is added.
QList<QStandardItem *> person(const QString &name, int age)
{
    auto *item = new QStandardItem;
    item->setData(name, NameRole);
    item->setData(age, AgeRole);
    return {item};
}

// A source model with named roles: name and age.
struct People
{
    QStandardItemModel model;
    // The role names map the "name" and "age" strings used by filters, sorters and JoinRole onto
    // NameRole and AgeRole. Rows are appended in the order given, so source row i is the i-th
    // pair.
    People(std::initializer_list<std::pair<const char *, int>> rows)
    {
        model.setItemRoleNames({{NameRole, "name"}, {AgeRole, "age"}});
        for (const auto &row : rows)
            model.appendRow(person(QString::fromUtf8(row.first), row.second));
    }
};

// Reads NameRole from column 0 of every row, so the list shows the proxy's order after filtering
// and sorting.
QStringList names(const QAbstractItemModel &model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names.append(model.index(row, 0).data(NameRole).toString());
    return names;
}

// Reads the display role, for sources such as QStringListModel that have no NameRole.
QStringList displayed(const QAbstractItemModel &model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.index(row, 0).data().toString());
    return texts;
}

// Counts the warnings that contain a text, whatever their number.
struct WarningCounter
{
    // The fields are static because the handler lambda captures nothing; only a captureless lambda
    // converts to a QtMessageHandler pointer. As a result, only one counter can be active at a
    // time.
    static inline QString needle;
    static inline int count = 0;
    static inline QtMessageHandler previous = nullptr;
    explicit WarningCounter(const QString &text)
    {
        needle = text;
        count = 0;
        // The handler that was installed before is kept, both to pass on non-matching messages and
        // to be restored by the destructor. Matching warnings are counted and swallowed, so they
        // never reach the test log.
        previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
                if (type == QtWarningMsg && message.contains(needle))
                    ++count;
                else
                    previous(type, context, message);
            });
    }
    ~WarningCounter() { qInstallMessageHandler(previous); }
};

} // namespace

class TestSortFilterProxyModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // These types are registered so QSignalSpy can record layoutChanged's arguments. The
        // insertion test checks layout.isValid() to confirm the spy connected.
        qRegisterMetaType<QList<QPersistentModelIndex>>();
        qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
    }

    // Source rows are c(30), a(3) and b(12). Before completion the proxy mirrors them. After
    // completion, the minimum of 10 drops a, and sorting by name gives b, c.
    void beforeCompletionEveryRowInSourceOrder()
    {
        People people{{"c", 30}, {"a", 3}, {"b", 12}};
        QQmlSortFilterProxyModel proxy;
        // classBegin puts the proxy in the construction state that QML would use, so filters and
        // sorters added now are not applied until componentComplete.
        proxy.classBegin();
        proxy.setSourceModel(&people.model);
        RangeFilter adults;
        adults.setRoleName(QStringLiteral("age"));
        adults.setMinimumValue(10);
        RoleSorter byName;
        byName.setRoleName(QStringLiteral("name"));
        proxy.appendFilter(&adults);
        proxy.appendSorter(&byName);
        QCOMPARE(names(proxy), QStringList({"c", "a", "b"}));
        proxy.componentComplete();
        QCOMPARE(names(proxy), QStringList({"b", "c"}));
    }

    // The model tester checks every signal and mapping while the source moves.
    void staysConsistentWhileTheSourceChanges()
    {
        // All rows pass the minimum of 3 because the bound is inclusive. Sorting by age gives d,
        // c, b, a, e: d and c both have age 3, and they keep their source order (d is source row
        // 2, c is source row 4).
        People people{{"e", 45}, {"a", 30}, {"d", 3}, {"b", 12}, {"c", 3}};
        QQmlSortFilterProxyModel proxy;
        proxy.classBegin();
        RangeFilter notBabies;
        notBabies.setRoleName(QStringLiteral("age"));
        notBabies.setMinimumValue(3);
        RoleSorter byAge;
        byAge.setRoleName(QStringLiteral("age"));
        JoinRole joined;
        joined.setName(QStringLiteral("joined"));
        joined.setRoleNames({QStringLiteral("name"), QStringLiteral("age")});
        proxy.appendFilter(&notBabies);
        proxy.appendSorter(&byAge);
        proxy.appendProxyRole(&joined);
        // Here the source is set after the filter, sorter and role, the reverse of the first test,
        // and both orders are exercised.
        proxy.setSourceModel(&people.model);
        proxy.componentComplete();
        // The tester is attached after completion, so it checks every signal and index mapping
        // from the source edits that follow.
        QAbstractItemModelTester tester(&proxy,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);

        QCOMPARE(names(proxy), QStringList({"d", "c", "b", "a", "e"}));
        // f(20) lands between b(12) and a(30). baby(1) is added to the source but is hidden by the
        // minimum of 3.
        people.model.insertRow(1, person(QStringLiteral("f"), 20));
        people.model.appendRow(person(QStringLiteral("baby"), 1));
        QCOMPARE(names(proxy), QStringList({"d", "c", "b", "f", "a", "e"}));
        // The source is now e, f, a, d, b, c, baby, so removing rows 0 and 1 drops e and f.
        people.model.removeRows(0, 2);
        QCOMPARE(names(proxy), QStringList({"d", "c", "b", "a"}));
        // Source item 1 is d. Raising its age from 3 to 50 moves it from first to last, and its
        // joined value becomes "d 50".
        people.model.item(1)->setData(50, AgeRole);
        QCOMPARE(names(proxy), QStringList({"c", "b", "a", "d"}));
        QCOMPARE(proxy.index(3, 0).data(proxy.roleForName(QStringLiteral("joined"))).toString(),
                 QStringLiteral("d 50"));
        // A minimum of 13 keeps only a(30) and d(50). Descending order reverses them, with the row
        // count staying at 2.
        notBabies.setMinimumValue(13);
        byAge.setSortOrder(Qt::DescendingOrder);
        QCOMPARE(proxy.rowCount(), 2);
        // Renaming the age role removes the "age" name that the filter and sorter look up. The
        // tester then watches the proxy through that change and through the source being cleared.
        people.model.setItemRoleNames({{NameRole, "name"}, {AgeRole, "years"}});
        people.model.clear();
        QCOMPARE(proxy.rowCount(), 0);
    }

    void followsRowsMovedInTheSource()
    {
        // "two" is hidden by the inverted value filter on the display role.
        QStringListModel words({"one", "two", "three", "four"});
        QQmlSortFilterProxyModel proxy;
        ValueFilter notTwo;
        notTwo.setRoleName(QStringLiteral("display"));
        notTwo.setValue(QStringLiteral("two"));
        notTwo.setInverted(true);
        proxy.appendFilter(&notTwo);
        proxy.setSourceModel(&words);
        proxy.componentComplete();
        QAbstractItemModelTester tester(&proxy,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Moving source rows 0 and 1 to position 4 puts "one" and "two" after "four".
        QVERIFY(words.moveRows(QModelIndex(), 0, 2, QModelIndex(), 4));
        QCOMPARE(words.stringList(), QStringList({"three", "four", "one", "two"}));
        QCOMPARE(displayed(proxy), QStringList({"three", "four", "one"}));
        // Proxy row 2 is "one", which is at source row 2. Source row 3 is the filtered "two", so
        // it has no proxy row and maps to -1.
        QCOMPARE(proxy.mapToSource(2), 2);
        QCOMPARE(proxy.mapFromSource(3), -1);
    }

    void aChangedValueMovesItsRow()
    {
        People people{{"a", 1}, {"b", 2}, {"c", 3}};
        QQmlSortFilterProxyModel proxy;
        RoleSorter byAge;
        byAge.setRoleName(QStringLiteral("age"));
        proxy.appendSorter(&byAge);
        proxy.setSourceModel(&people.model);
        proxy.componentComplete();
        // Sorted by age the order is a, b, c. Giving a the age 5 moves it behind c(3).
        people.model.item(0)->setData(5, AgeRole);
        QCOMPARE(names(proxy), QStringList({"b", "c", "a"}));
    }

    // Adding one row to a sorted model inserts it in place: no reset, no layout change.
    void insertionIntoASortedModelIsIncremental()
    {
        // The initial sorted order is a(10), c(20), b(30). The appended d(15) belongs at proxy row
        // 1.
        People people{{"a", 10}, {"b", 30}, {"c", 20}};
        QQmlSortFilterProxyModel proxy;
        RoleSorter byAge;
        byAge.setRoleName(QStringLiteral("age"));
        proxy.appendSorter(&byAge);
        proxy.setSourceModel(&people.model);
        proxy.componentComplete();
        QSignalSpy inserted(&proxy, &QAbstractItemModel::rowsInserted);
        QSignalSpy layout(&proxy, &QAbstractItemModel::layoutChanged);
        QSignalSpy reset(&proxy, &QAbstractItemModel::modelReset);
        people.model.appendRow(person(QStringLiteral("d"), 15));
        QCOMPARE(names(proxy), QStringList({"a", "d", "c", "b"}));
        QVERIFY(layout.isValid());
        QCOMPARE(inserted.count(), 1);
        // Argument 1 of rowsInserted is the first inserted row, so 1 means d was placed directly
        // into its sorted position.
        QCOMPARE(inserted.first().at(1).toInt(), 1);
        QCOMPARE(layout.count(), 0);
        QCOMPARE(reset.count(), 0);
    }

    void sourceChangesAreReportedForTheProxyRoles()
    {
        People people{{"a", 1}, {"b", 2}, {"c", 3}};
        QQmlSortFilterProxyModel proxy;
        JoinRole joined;
        joined.setName(QStringLiteral("joined"));
        joined.setRoleNames({QStringLiteral("name"), QStringLiteral("age")});
        proxy.appendProxyRole(&joined);
        proxy.setSourceModel(&people.model);
        proxy.componentComplete();
        const int joinedRole = proxy.roleForName(QStringLiteral("joined"));
        // The proxy role takes the next number after the source's highest role, AgeRole.
        QCOMPARE(joinedRole, AgeRole + 1);
        QSignalSpy changed(&proxy, &QAbstractItemModel::dataChanged);
        people.model.item(1)->setData(7, AgeRole);
        QCOMPARE(proxy.index(1, 0).data(joinedRole).toString(), QStringLiteral("b 7"));
        // any_of is used because the same source edit may also produce other dataChanged signals.
        // At least one of them must cover exactly row 1 and list only the joined role.
        const auto reportsJoined = [&](const QList<QVariant> &arguments) {
            return arguments.at(0).toModelIndex().row() == 1 &&
                   arguments.at(1).toModelIndex().row() == 1 &&
                   arguments.at(2).value<QVector<int>>() == QVector<int>{joinedRole};
        };
        QVERIFY(std::any_of(changed.cbegin(), changed.cend(), reportsJoined));

        // A change of the role's own settings reports every row.
        changed.clear();
        joined.setSeparator(QStringLiteral("-"));
        // One signal spanning rows 0 to 2, the whole model, replaces per-row reports. Joining "a"
        // and 1 with the new separator gives "a-1".
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 0);
        QCOMPARE(changed.first().at(1).toModelIndex().row(), 2);
        QCOMPARE(proxy.index(0, 0).data(joinedRole).toString(), QStringLiteral("a-1"));
    }

    void renamingAProxyRoleResetsTheModel()
    {
        People people{{"a", 1}};
        QQmlSortFilterProxyModel proxy;
        JoinRole joined;
        joined.setName(QStringLiteral("joined"));
        proxy.appendProxyRole(&joined);
        proxy.setSourceModel(&people.model);
        proxy.componentComplete();
        QSignalSpy reset(&proxy, &QAbstractItemModel::modelReset);
        joined.setName(QStringLiteral("other"));
        // The rename triggers a reset. The role keeps its number, AgeRole + 1, under the new name,
        // and the old name no longer resolves.
        QCOMPARE(reset.count(), 1);
        QCOMPARE(proxy.roleNames().value(AgeRole + 1), QByteArray("other"));
        QCOMPARE(proxy.roleForName(QStringLiteral("joined")), -1);
    }

    void expressionSorterFailureCountsAsFalse()
    {
        People people{{"c", 1}, {"a", 2}, {"b", 3}};
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("people"), &people.model);
        QQmlComponent component(&engine);
        // Reading members of an undefined value throws a TypeError for every comparison. The proxy
        // treats each failure as false, so no row moves and the source order c, a, b stays.
        component.setData("import SortFilterProxyModel 0.2\n"
                          "SortFilterProxyModel { sourceModel: people\n"
                          "  sorters: ExpressionSorter { expression: modelLeft.nothing.at.all } }",
                          QUrl(QStringLiteral("file:///failing.qml")));
        // The counter is created before create() because the failing sort runs while the component
        // is being built.
        WarningCounter errors(QStringLiteral("TypeError"));
        QScopedPointer<QObject> proxy(component.create());
        QVERIFY2(proxy, qPrintable(component.errorString()));
        QVERIFY(errors.count > 0);
        QCOMPARE(names(*qobject_cast<QAbstractItemModel *>(proxy.data())),
                 QStringList({"c", "a", "b"}));
    }

    void expressionResultNotABooleanIsReported()
    {
        People people{{"c", 1}, {"a", 2}};
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("people"), &people.model);
        QQmlComponent component(&engine);
        component.setData("import SortFilterProxyModel 0.2\n"
                          "SortFilterProxyModel { sourceModel: people\n"
                          "  sorters: ExpressionSorter {\n"
                          "    expression: ({}) } }",
                          QUrl(QStringLiteral("file:///object.qml")));
        WarningCounter notBool(
            QStringLiteral("file:///object.qml:4:5 : Can't convert result to bool"));
        QScopedPointer<QObject> proxy(component.create());
        QVERIFY2(proxy, qPrintable(component.errorString()));
        QVERIFY(notBool.count > 0);
        QCOMPARE(names(*qobject_cast<QAbstractItemModel *>(proxy.data())), QStringList({"c", "a"}));
    }
};

QTEST_MAIN(TestSortFilterProxyModel)
#include "tst_sortfilterproxymodel.moc"
