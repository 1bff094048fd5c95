import QtQuick 2.15
import SortFilterProxyModel 0.2

ProxyTestCase {
    id: root
    name: "Filters"

    function test_acceptance_data() {
        return [
            { tag: "no filter", body: "", names: ["Alice", "bob", "Chloé", "david", "Eve"] },
            { tag: "IndexFilter maximum -1 keeps every row", body: "filters: IndexFilter { maximumIndex: -1 }",
              names: ["Alice", "bob", "Chloé", "david", "Eve"] },
            { tag: "IndexFilter minimum -2 keeps the last two", body: "filters: IndexFilter { minimumIndex: -2 }",
              names: ["david", "Eve"] },
            { tag: "IndexFilter between 1 and 2", body: "filters: IndexFilter { minimumIndex: 1; maximumIndex: 2 }",
              names: ["bob", "Chloé"] },
            { tag: "IndexFilter bound that is not an integer", body: "filters: IndexFilter { minimumIndex: 'x'; maximumIndex: 1.5 }",
              names: ["Alice", "bob", "Chloé", "david", "Eve"] },
            { tag: "ValueFilter", body: "filters: ValueFilter { roleName: 'age'; value: 3 }", names: ["bob", "david"] },
            { tag: "ValueFilter without value", body: "filters: ValueFilter { roleName: 'age' }",
              names: ["Alice", "bob", "Chloé", "david", "Eve"] },
            { tag: "ValueFilter on an unknown role", body: "filters: ValueFilter { roleName: 'nope'; value: 3 }", names: [] },
            { tag: "inverted", body: "filters: ValueFilter { roleName: 'age'; value: 3; inverted: true }",
              names: ["Alice", "Chloé", "Eve"] },
            { tag: "disabled", body: "filters: ValueFilter { roleName: 'age'; value: 3; inverted: true; enabled: false }",
              names: ["Alice", "bob", "Chloé", "david", "Eve"] },
            { tag: "RangeFilter exclusive minimum 3 rejects 3",
              body: "filters: RangeFilter { roleName: 'age'; minimumValue: 3; minimumInclusive: false }",
              names: ["Alice", "Chloé", "Eve"] },
            { tag: "RangeFilter inclusive bounds",
              body: "filters: RangeFilter { roleName: 'age'; minimumValue: 3; maximumValue: 30 }",
              names: ["Alice", "bob", "Chloé", "david"] },
            { tag: "RangeFilter exclusive maximum",
              body: "filters: RangeFilter { roleName: 'age'; maximumValue: 30; maximumInclusive: false }",
              names: ["bob", "Chloé", "david"] },
            { tag: "RegExpFilter case-sensitive by default", body: "filters: RegExpFilter { roleName: 'city'; pattern: 'aris' }",
              names: ["Alice", "Chloé"] },
            { tag: "RegExpFilter case-sensitive", body: "filters: RegExpFilter { roleName: 'city'; pattern: '^P' }",
              names: ["Alice"] },
            { tag: "RegExpFilter case-insensitive",
              body: "filters: RegExpFilter { roleName: 'city'; pattern: '^P'; caseSensitivity: Qt.CaseInsensitive }",
              names: ["Alice", "Chloé"] },
            { tag: "RegExpFilter wildcard",
              body: "filters: RegExpFilter { roleName: 'city'; pattern: 'L*e'; syntax: SortFilterProxyModel.Wildcard }",
              names: ["Eve"] },
            { tag: "ExpressionFilter on a role", body: "filters: ExpressionFilter { expression: age > 10 }",
              names: ["Alice", "Chloé", "Eve"] },
            { tag: "ExpressionFilter on model and index",
              body: "filters: ExpressionFilter { expression: model.index % 2 === 0 && index !== 2 && model.age > 10 }",
              names: ["Alice", "Eve"] },
            { tag: "empty AnyOf hides every row", body: "filters: AnyOf {}", names: [] },
            { tag: "empty AllOf hides none", body: "filters: AllOf {}",
              names: ["Alice", "bob", "Chloé", "david", "Eve"] },
            { tag: "AnyOf", body: "filters: AnyOf { ValueFilter { roleName: 'age'; value: 3 } ValueFilter { roleName: 'name'; value: 'Eve' } }",
              names: ["bob", "david", "Eve"] },
            { tag: "AnyOf ignores disabled children",
              body: "filters: AnyOf { ValueFilter { roleName: 'age'; value: 3 } ValueFilter { enabled: false } }",
              names: ["bob", "david"] },
            { tag: "AllOf", body: "filters: AllOf { ValueFilter { roleName: 'age'; value: 3 } RegExpFilter { roleName: 'name'; pattern: '^d' } }",
              names: ["david"] },
            { tag: "AllOf lets disabled children accept",
              body: "filters: AllOf { ValueFilter { roleName: 'age'; value: 3 } ValueFilter { roleName: 'age'; value: 99; enabled: false } }",
              names: ["bob", "david"] },
            { tag: "inverted AnyOf", body: "filters: AnyOf { inverted: true; ValueFilter { roleName: 'age'; value: 3 } }",
              names: ["Alice", "Chloé", "Eve"] },
            { tag: "filters in list order, all must accept",
              body: "filters: [ RangeFilter { roleName: 'age'; minimumValue: 10 }, RegExpFilter { roleName: 'city'; pattern: 'i' } ]",
              names: ["Alice", "Chloé", "Eve"] },
            { tag: "filterRoleName with filterValue", body: "filterRoleName: 'city'; filterValue: 'Paris'", names: ["Alice"] },
            { tag: "filterRoleName with filterPattern", body: "filterRoleName: 'city'; filterPattern: '^L'", names: ["bob", "Eve"] },
            { tag: "filterPattern as fixed string",
              body: "filterRoleName: 'name'; filterPattern: 'v.'; filterPatternSyntax: SortFilterProxyModel.FixedString", names: [] }
        ]
    }

    function test_acceptance(data) {
        var model = proxy(data.body)
        compare(column(model, "name"), data.names)
        compare(model.count, data.names.length)
        model.destroy()
    }

    function test_unknown_filter_role_name_keeps_the_previous_role() {
        var model = proxy("filterRoleName: 'city'; filterValue: 'Lyon'")
        compare(column(model, "name"), ["bob"])
        model.filterRoleName = "nope"
        compare(model.filterRoleName, "nope")
        model.filterValue = "Nice"
        compare(column(model, "name"), ["david"])
        model.destroy()
    }

    function test_toggling_a_filter_refilters() {
        var model = proxy("filters: ValueFilter { id: byAge; roleName: 'age'; value: 3 }")
        var filter = model.filters[0]
        compare(model.count, 2)
        filter.inverted = true
        compare(column(model, "name"), ["Alice", "Chloé", "Eve"])
        filter.enabled = false
        compare(model.count, 5)
        filter.enabled = true
        filter.value = 45
        compare(column(model, "name"), ["Alice", "bob", "Chloé", "david"])
        model.destroy()
    }

    function test_source_changes_refilter() {
        var model = proxy("filters: ExpressionFilter { expression: age > 10 }")
        compare(model.count, 3)
        fixture.setProperty(1, "age", 50)
        compare(column(model, "name"), ["Alice", "bob", "Chloé", "Eve"])
        fixture.append({ name: "Zoé", age: 70, city: "Nantes" })
        compare(model.count, 5)
        fixture.remove(0)
        compare(column(model, "name"), ["bob", "Chloé", "Eve", "Zoé"])
        model.destroy()
    }

    property int threshold: 10

    function test_expression_follows_what_it_reads() {
        threshold = 10
        var model = proxy("filters: ExpressionFilter { expression: age > testCase.threshold }")
        compare(model.count, 3)
        threshold = 40
        compare(column(model, "name"), ["Eve"])
        model.destroy()
    }

    function test_expression_failures_accept_the_row_data() {
        return [
            { tag: "evaluation error", expression: "noSuchName > 1", warning: /ReferenceError: noSuchName is not defined/ },
            { tag: "not a boolean", expression: "undefined", warning: /.*:\d+:\d+ : Can't convert result to bool/ }
        ]
    }

    function test_expression_failures_accept_the_row(data) {
        for (var i = 0; i < 5; ++i)
            ignoreWarning(data.warning)
        var model = proxy("filters: ExpressionFilter { expression: " + data.expression + " }")
        compare(model.count, 5)
        model.destroy()
    }

    function test_roles_of_rows_appended_later() {
        var empty = Qt.createQmlObject("import QtQuick 2.15; ListModel {}", root)
        var model = Qt.createQmlObject("import SortFilterProxyModel 0.2; SortFilterProxyModel {"
                                       + " filters: ValueFilter { roleName: 'kind'; value: 'b' }"
                                       + " sorters: RoleSorter { roleName: 'rank' } }", root)
        model.sourceModel = empty
        empty.append({ kind: "b", rank: 2 })
        empty.append({ kind: "a", rank: 0 })
        empty.append({ kind: "b", rank: 1 })
        compare(column(model, "rank"), [1, 2])
        model.destroy()
        empty.destroy()
    }
}
