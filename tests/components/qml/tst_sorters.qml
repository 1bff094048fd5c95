import QtQuick 2.15
import SortFilterProxyModel 0.2

ProxyTestCase {
    id: root
    name: "Sorters"

    function test_order_data() {
        return [
            { tag: "no sorter keeps source order", body: "", names: ["Alice", "bob", "Chloé", "david", "Eve"] },
            { tag: "RoleSorter, ties keep source order", body: "sorters: RoleSorter { roleName: 'age' }",
              names: ["bob", "david", "Chloé", "Alice", "Eve"] },
            { tag: "RoleSorter descending, ties keep source order",
              body: "sorters: RoleSorter { roleName: 'age'; ascendingOrder: false }",
              names: ["Eve", "Alice", "Chloé", "bob", "david"] },
            { tag: "sortOrder is the same setting",
              body: "sorters: RoleSorter { roleName: 'age'; sortOrder: Qt.DescendingOrder }",
              names: ["Eve", "Alice", "Chloé", "bob", "david"] },
            { tag: "RoleSorter on an unknown role", body: "sorters: RoleSorter { roleName: 'nope' }",
              names: ["Alice", "bob", "Chloé", "david", "Eve"] },
            { tag: "RoleSorter on text", body: "sorters: RoleSorter { roleName: 'name' }",
              names: ["Alice", "bob", "Chloé", "david", "Eve"] },
            { tag: "StringSorter in the C locale compares code points", body: "sorters: StringSorter { roleName: 'name' }",
              names: ["Alice", "Chloé", "Eve", "bob", "david"] },
            { tag: "StringSorter collates in French", body: "sorters: StringSorter { roleName: 'name'; locale: 'fr_FR' }",
              names: ["Alice", "bob", "Chloé", "david", "Eve"] },
            { tag: "disabled sorter is skipped", body: "sorters: RoleSorter { roleName: 'age'; enabled: false }",
              names: ["Alice", "bob", "Chloé", "david", "Eve"] },
            { tag: "second sorter breaks ties",
              body: "sorters: [ RoleSorter { roleName: 'age' }, StringSorter { roleName: 'name'; ascendingOrder: false } ]",
              names: ["david", "bob", "Chloé", "Alice", "Eve"] },
            { tag: "FilterSorter puts accepted rows first",
              body: "sorters: FilterSorter { RegExpFilter { roleName: 'city'; pattern: '^L' } }",
              names: ["bob", "Eve", "Alice", "Chloé", "david"] },
            { tag: "FilterSorter descending puts them last",
              body: "sorters: FilterSorter { ascendingOrder: false; ValueFilter { roleName: 'age'; value: 3 } }",
              names: ["Alice", "Chloé", "Eve", "bob", "david"] },
            { tag: "ExpressionSorter with modelLeft and modelRight",
              body: "sorters: ExpressionSorter { expression: modelLeft.age > modelRight.age }",
              names: ["Eve", "Alice", "Chloé", "bob", "david"] },
            { tag: "ExpressionSorter reading the source row",
              body: "sorters: ExpressionSorter { expression: modelLeft.index > modelRight.index }",
              names: ["Eve", "david", "Chloé", "bob", "Alice"] },
            { tag: "sortRoleName", body: "sortRoleName: 'age'", names: ["bob", "david", "Chloé", "Alice", "Eve"] },
            { tag: "sortRoleName descending before the sorters",
              body: "sortRoleName: 'age'; ascendingSortOrder: false; sorters: StringSorter { roleName: 'name'; ascendingOrder: false }",
              names: ["Eve", "Alice", "Chloé", "david", "bob"] }
        ]
    }

    function test_order(data) {
        var model = proxy(data.body)
        compare(column(model, "name"), data.names)
        model.destroy()
    }

    function test_string_sorter_settings_data() {
        return [
            { tag: "numeric mode off", values: ["item10", "item9", "item1"], settings: "",
              expected: ["item1", "item10", "item9"] },
            { tag: "numeric mode", values: ["item10", "item9", "item1"], settings: "numericMode: true",
              expected: ["item1", "item9", "item10"] },
            { tag: "case-insensitive keeps ties in source order", values: ["b", "A", "a", "B"],
              settings: "caseSensitivity: Qt.CaseInsensitive", expected: ["A", "a", "b", "B"] },
            { tag: "case-sensitive tells cases apart", values: ["b", "A", "a", "B"], settings: "",
              expected: ["a", "A", "b", "B"] },
            { tag: "punctuation counted", values: ["b", "a-c", "ab"], settings: "", expected: ["a-c", "ab", "b"] },
            { tag: "punctuation ignored", values: ["b", "a-c", "ab"], settings: "ignorePunctation: true",
              expected: ["ab", "a-c", "b"] }
        ]
    }

    function test_string_sorter_settings(data) {
        var source = Qt.createQmlObject("import QtQuick 2.15; ListModel {}", root)
        for (var i = 0; i < data.values.length; ++i)
            source.append({ text: data.values[i] })
        var model = Qt.createQmlObject("import QtQuick 2.15; import SortFilterProxyModel 0.2;"
                                       + "SortFilterProxyModel { sorters: StringSorter { roleName: 'text'; locale: 'fr_FR'; "
                                       + data.settings + " } }", root)
        model.sourceModel = source
        compare(column(model, "text"), data.expected)
        model.destroy()
        source.destroy()
    }

    function test_source_changes_resort() {
        var model = proxy("sorters: RoleSorter { roleName: 'age' }")
        fixture.setProperty(4, "age", 1)
        compare(column(model, "name"), ["Eve", "bob", "david", "Chloé", "Alice"])
        fixture.append({ name: "Zoé", age: 20, city: "Nantes" })
        compare(column(model, "name"), ["Eve", "bob", "david", "Chloé", "Zoé", "Alice"])
        model.destroy()
    }

    function test_changing_a_sorter_resorts() {
        var model = proxy("sorters: RoleSorter { roleName: 'age' }")
        var sorter = model.sorters[0]
        sorter.roleName = "name"
        compare(column(model, "name"), ["Alice", "bob", "Chloé", "david", "Eve"])
        sorter.ascendingOrder = false
        compare(column(model, "name"), ["Eve", "david", "Chloé", "bob", "Alice"])
        model.ascendingSortOrder = false
        model.sortRoleName = "age"
        compare(column(model, "name"), ["Eve", "Alice", "Chloé", "david", "bob"])
        model.destroy()
    }
}
