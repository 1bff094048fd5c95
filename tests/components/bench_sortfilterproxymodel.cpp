/*
 * Benchmarks the SortFilterProxyModel elements against QSortFilterProxyModel subclasses doing the
 * same work in C++. Each test slot runs twice through its data rows, with "plain" choosing the
 * hand-written proxy. Each run times one operation on a 10 000-row list model shared by all tests:
 * rebuilding a sort or filter mapping, reading a computed role, or inserting and removing a row
 * under a sorted proxy. Elements that need QML expressions are built from QML text by fromQml,
 * which reaches the shared model through the "numbers" context property set in initTestCase.
 */
#include "filters/valuefilter.h"
#include "qqmlsortfilterproxymodel.h"
#include "sorters/rolesorter.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRandomGenerator>
#include <QtTest>

using namespace qqsfpm;

namespace {

constexpr int RowCount = 10000;
enum Role { ValueRole = Qt::UserRole + 1, NameRole };

// A plain list model so that the source costs the same for every proxy.
class Numbers : public QAbstractListModel
{
public:
    Numbers()
    {
        // The fixed seed gives the same values, each from 0 to 999, on every run, so figures from
        // different runs can be compared.
        QRandomGenerator random(42);
        for (int row = 0; row < RowCount; ++row)
            m_values.append(int(random.bounded(1000)));
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        // The model is a flat list, so child indexes have no rows.
        return parent.isValid() ? 0 : m_values.size();
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == ValueRole)
            return m_values.at(index.row());
        if (role == NameRole)
            return QString::number(m_values.at(index.row()));
        return {};
    }
    QHash<int, QByteArray> roleNames() const override
    {
        return {{ValueRole, "value"}, {NameRole, "name"}};
    }
    void insert(int row, int value)
    {
        beginInsertRows({}, row, row);
        m_values.insert(row, value);
        endInsertRows();
    }
    void remove(int row)
    {
        beginRemoveRows({}, row, row);
        m_values.remove(row);
        endRemoveRows();
    }

private:
    QVector<int> m_values;
};

// The hand-written C++ equivalents.
class PlainFilter : public QSortFilterProxyModel
{
public:
    // Each test sets this before the proxy is used; filterAcceptsRow asks it about each row's
    // value.
    std::function<bool(int)> accepts;
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        return accepts(sourceModel()->index(row, 0, parent).data(ValueRole).toInt());
    }
};

class PlainRole : public QSortFilterProxyModel
{
public:
    QVariant data(const QModelIndex &index, int role) const override
    {
        // NameRole + 1 is the role number the test reads from both proxies, the one after the
        // source's last role. It answers twice the value.
        if (role == NameRole + 1)
            return QSortFilterProxyModel::data(index, ValueRole).toInt() * 2;
        return QSortFilterProxyModel::data(index, role);
    }
};

// Sums one role over every row, so each row's data is actually fetched through the model.
int readAll(const QAbstractItemModel &model, int role)
{
    int sum = 0;
    for (int row = 0; row < model.rowCount(); ++row)
        sum += model.index(row, 0).data(role).toInt();
    return sum;
}

} // namespace

// Each element beside the plain proxy doing the same work in C++; compare the
// pairs of figures (the ratio is the element's overhead).
class BenchSortFilterProxyModel : public QObject
{
    Q_OBJECT

    Numbers m_numbers;
    QQmlEngine m_engine;

    // Wraps the body in a SortFilterProxyModel over "numbers". A QML error stops the whole run
    // with its message. The object is parented to the test, so it lives until the end.
    QObject *fromQml(const QByteArray &body)
    {
        auto *component = new QQmlComponent(&m_engine, this);
        component->setData(
            "import SortFilterProxyModel 0.2\nSortFilterProxyModel { sourceModel: numbers\n" +
                body + "\n}",
            QUrl(QStringLiteral("file:///bench.qml")));
        QObject *object = component->create();
        if (!object)
            qFatal("%s", qPrintable(component->errorString()));
        object->setParent(this);
        return object;
    }

private slots:
    void initTestCase()
    {
        m_engine.rootContext()->setContextProperty(QStringLiteral("numbers"), &m_numbers);
    }

    // All the test slots share these two rows, so the other data functions reuse this one.
    void roleSorter_data()
    {
        QTest::addColumn<bool>("plain");
        QTest::newRow("plain QSortFilterProxyModel") << true;
        QTest::newRow("element") << false;
    }
    // Times a full re-sort by value. The reference needs sort(0) to turn sorting on, while the
    // element is set up by componentComplete.
    void roleSorter()
    {
        QFETCH(bool, plain);
        QSortFilterProxyModel reference;
        reference.setSortRole(ValueRole);
        QQmlSortFilterProxyModel proxy;
        RoleSorter byValue;
        byValue.setRoleName(QStringLiteral("value"));
        proxy.appendSorter(&byValue);
        QSortFilterProxyModel &model = plain ? reference : proxy;
        model.setSourceModel(&m_numbers);
        proxy.componentComplete();
        reference.sort(0);
        QBENCHMARK
        {
            model.invalidate();
            model.rowCount(); // the mapping is rebuilt on first use
        }
        // The check expects ascending order, with the value 0 at the top.
        QCOMPARE(model.index(0, 0).data(ValueRole).toInt(), 0);
    }

    void valueFilter_data() { roleSorter_data(); }
    void valueFilter()
    {
        QFETCH(bool, plain);
        PlainFilter reference;
        reference.accepts = [](int value) { return value == 500; };
        QQmlSortFilterProxyModel proxy;
        ValueFilter is500;
        is500.setRoleName(QStringLiteral("value"));
        is500.setValue(500);
        proxy.appendFilter(&is500);
        QSortFilterProxyModel &model =
            plain ? static_cast<QSortFilterProxyModel &>(reference) : proxy;
        model.setSourceModel(&m_numbers);
        proxy.componentComplete();
        QBENCHMARK
        {
            model.invalidate();
            model.rowCount(); // the mapping is rebuilt on first use
        }
        // Values equal to 500 are expected to be rare, so the count must be at least 1 and below
        // RowCount / 100 = 100.
        QVERIFY(model.rowCount() > 0 && model.rowCount() < RowCount / 100);
    }

    void expressionFilter_data() { roleSorter_data(); }
    void expressionFilter()
    {
        QFETCH(bool, plain);
        PlainFilter reference;
        reference.accepts = [](int value) { return value % 2 == 0; };
        reference.setSourceModel(&m_numbers);
        auto *proxy = plain ? static_cast<QSortFilterProxyModel *>(&reference)
                            : qobject_cast<QSortFilterProxyModel *>(fromQml(
                                  "filters: ExpressionFilter { expression: value % 2 === 0 }"));
        QBENCHMARK
        {
            proxy->invalidate();
            proxy->rowCount();
        }
        // About half the values are even. The bounds, above 3 333 and below 6 666, leave room for
        // the spread.
        QVERIFY(proxy->rowCount() > RowCount / 3 && proxy->rowCount() < RowCount * 2 / 3);
    }

    void expressionRole_data() { roleSorter_data(); }
    void expressionRole()
    {
        QFETCH(bool, plain);
        PlainRole reference;
        reference.setSourceModel(&m_numbers);
        auto *proxy =
            plain ? static_cast<QSortFilterProxyModel *>(&reference)
                  : qobject_cast<QSortFilterProxyModel *>(fromQml(
                        "proxyRoles: ExpressionRole { name: 'double'; expression: value * 2 }"));
        const int role = NameRole + 1;
        // The plain proxy has no name for this role, so the default value makes the check pass.
        // For the element, it checks that "double" sits at NameRole + 1.
        QCOMPARE(proxy->roleNames().value(role, "double"), QByteArray("double"));
        int sum = 0;
        QBENCHMARK
        {
            sum = readAll(*proxy, role);
        }
        // Each read doubles the value, so the total must be twice the source's sum over ValueRole.
        QCOMPARE(sum, readAll(m_numbers, ValueRole) * 2);
    }

    // One row added to, then removed from, a sorted model of 10 000 rows.
    void insertIntoSorted_data() { roleSorter_data(); }
    // Times how each proxy keeps its sorted mapping current while the source inserts row 5 000 and
    // then removes it.
    void insertIntoSorted()
    {
        QFETCH(bool, plain);
        QSortFilterProxyModel reference;
        reference.setSortRole(ValueRole);
        QQmlSortFilterProxyModel proxy;
        RoleSorter byValue;
        byValue.setRoleName(QStringLiteral("value"));
        proxy.appendSorter(&byValue);
        QSortFilterProxyModel &model = plain ? reference : proxy;
        model.setSourceModel(&m_numbers);
        proxy.componentComplete();
        reference.sort(0);
        QBENCHMARK
        {
            m_numbers.insert(RowCount / 2, 321);
            m_numbers.remove(RowCount / 2);
        }
        // Each iteration removes the row it added, so the count is back to 10 000.
        QCOMPARE(model.rowCount(), RowCount);
    }
};

QTEST_MAIN(BenchSortFilterProxyModel)
#include "bench_sortfilterproxymodel.moc"
