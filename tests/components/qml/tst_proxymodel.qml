import QtQuick 2.15
import SortFilterProxyModel 0.2

ProxyTestCase {
    id: root
    name: "ProxyModel"

    function test_get_and_mapping() {
        var model = proxy("filters: ValueFilter { roleName: 'age'; value: 3 }")
        compare(model.get(1), { name: "david", age: 3, city: "Nice" })
        compare(model.get(0, "city"), "Lyon")
        compare(model.get(0, "nope"), undefined)
        compare(model.get(5), {})
        compare(model.roleForName("age") >= 0, true)
        compare(model.roleForName("nope"), -1)
        compare([model.mapToSource(0), model.mapToSource(1), model.mapToSource(2), model.mapToSource(-1)],
                [1, 3, -1, -1])
        compare([model.mapFromSource(0), model.mapFromSource(1), model.mapFromSource(3), model.mapFromSource(9)],
                [-1, 0, 1, -1])
        var sourceIndex = model.mapToSource(model.index(1, 0))
        compare(sourceIndex.row, 3)
        compare(model.mapFromSource(fixture.index(1, 0)).row, 0)
        model.destroy()
    }

    function test_count_follows_the_rows() {
        var model = proxy("filters: RangeFilter { roleName: 'age'; minimumValue: 10 }")
        var changes = 0
        model.countChanged.connect(function() { ++changes })
        compare(model.count, 3)
        fixture.append({ name: "Zoé", age: 70, city: "Nantes" })
        fixture.remove(0)
        compare(model.count, 3)
        compare(changes, 2)
        fixture.clear()
        compare(model.count, 0)
        model.destroy()
    }

    function test_abstract_bases_refuse_creation_data() {
        return [
            { tag: "Filter", message: "Filter is an abstract class" },
            { tag: "Sorter", message: "Sorter is an abstract class" },
            { tag: "ProxyRole", message: "ProxyRole is an abstract class" }
        ]
    }

    function test_abstract_bases_refuse_creation(data) {
        var errors = []
        try {
            Qt.createQmlObject("import SortFilterProxyModel 0.2; " + data.tag + " {}", root)
        } catch (error) {
            errors = error.qmlErrors
        }
        compare(errors.length, 1)
        compare(errors[0].message, data.message)
    }

    function test_filters_added_and_removed_at_run_time() {
        var model = proxy("")
        var filter = Qt.createQmlObject("import SortFilterProxyModel 0.2; ValueFilter { roleName: 'age'; value: 3 }", model)
        model.filters.push(filter)
        compare(model.count, 2)
        model.filters = []
        compare(model.count, 5)
        model.destroy()
    }

    function test_destroyed_children_leave_the_lists() {
        var model = proxy("")
        var filter = Qt.createQmlObject("import SortFilterProxyModel 0.2; ValueFilter { roleName: 'age'; value: 3 }", root)
        var sorter = Qt.createQmlObject("import SortFilterProxyModel 0.2; RoleSorter { roleName: 'age' }", root)
        var role = Qt.createQmlObject("import SortFilterProxyModel 0.2; JoinRole { name: 'joined'; roleNames: ['name'] }", root)
        model.filters.push(filter)
        model.sorters.push(sorter)
        model.proxyRoles.push(role)
        compare(column(model, "joined"), ["bob", "david"])
        filter.destroy()
        sorter.destroy()
        role.destroy()
        wait(0)
        compare(model.filters.length, 0)
        compare(model.sorters.length, 0)
        compare(model.proxyRoles.length, 0)
        compare(column(model, "name"), ["Alice", "bob", "Chloé", "david", "Eve"])
        compare(model.roleForName("joined"), -1)
        model.destroy()
    }
}
