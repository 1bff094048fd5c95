import QtQuick 2.15
import SortFilterProxyModel 0.2

ProxyTestCase {
    id: root
    name: "ProxyRoles"

    function test_values_data() {
        return [
            { tag: "JoinRole with the default separator", role: "joined",
              body: "proxyRoles: JoinRole { name: 'joined'; roleNames: ['name', 'city'] }",
              values: ["Alice Paris", "bob Lyon", "Chloé paris", "david Nice", "Eve Lille"] },
            { tag: "JoinRole with a separator", role: "joined",
              body: "proxyRoles: JoinRole { name: 'joined'; roleNames: ['age', 'name']; separator: '/' }",
              values: ["30/Alice", "3/bob", "12/Chloé", "3/david", "45/Eve"] },
            { tag: "SwitchRole: first accepting filter, else the default value", role: "group",
              body: "proxyRoles: SwitchRole { name: 'group'; defaultValue: 'adult';"
                    + " ValueFilter { roleName: 'age'; value: 3; SwitchRole.value: 'toddler' }"
                    + " RangeFilter { roleName: 'age'; maximumValue: 12; SwitchRole.value: 'child' }"
                    + " RangeFilter { roleName: 'age'; minimumValue: 40; SwitchRole.value: 'senior' } }",
              values: ["adult", "toddler", "child", "toddler", "senior"] },
            { tag: "SwitchRole: the default role wins over the default value", role: "group",
              body: "proxyRoles: SwitchRole { name: 'group'; defaultRoleName: 'city'; defaultValue: 'x';"
                    + " ValueFilter { roleName: 'age'; value: 3; SwitchRole.value: 'toddler' } }",
              values: ["Paris", "toddler", "paris", "toddler", "Lille"] },
            { tag: "SwitchRole skips disabled filters", role: "group",
              body: "proxyRoles: SwitchRole { name: 'group'; defaultValue: 'adult';"
                    + " ValueFilter { enabled: false; SwitchRole.value: 'never' } }",
              values: ["adult", "adult", "adult", "adult", "adult"] },
            { tag: "ExpressionRole of any type", role: "older",
              body: "proxyRoles: ExpressionRole { name: 'older'; expression: model.age + index }",
              values: [30, 4, 14, 6, 49] },
            { tag: "ExpressionRole reading itself gets undefined", role: "self",
              body: "proxyRoles: ExpressionRole { name: 'self'; expression: model.self === undefined && self === undefined }",
              values: [true, true, true, true, true] },
            { tag: "ExpressionRole reading another proxy role", role: "label",
              body: "proxyRoles: [ JoinRole { name: 'joined'; roleNames: ['name', 'age'] },"
                    + " ExpressionRole { name: 'label'; expression: joined.toUpperCase() } ]",
              values: ["ALICE 30", "BOB 3", "CHLOÉ 12", "DAVID 3", "EVE 45"] },
            { tag: "RegExpRole named group", role: "initial",
              body: "proxyRoles: RegExpRole { roleName: 'city'; pattern: '^(?<initial>[A-Z])(.)' }",
              values: ["P", "L", undefined, "N", "L"] },
            { tag: "RegExpRole case-insensitive", role: "initial",
              body: "proxyRoles: RegExpRole { roleName: 'city'; pattern: '^(?<initial>[a-z])'; caseSensitivity: Qt.CaseInsensitive }",
              values: ["P", "L", "p", "N", "L"] },
            { tag: "FilterRole", role: "small",
              body: "proxyRoles: FilterRole { name: 'small'; RangeFilter { roleName: 'age'; maximumValue: 12 } }",
              values: [false, true, true, true, false] },
            { tag: "empty FilterRole", role: "all", body: "proxyRoles: FilterRole { name: 'all' }",
              values: [true, true, true, true, true] }
        ]
    }

    function test_values(data) {
        var model = proxy(data.body)
        compare(column(model, data.role), data.values)
        model.destroy()
    }

    function test_regexp_role_names_and_no_match() {
        var model = proxy("proxyRoles: RegExpRole { roleName: 'name'; pattern: '(?<first>\\\\w)(\\\\w)(?<second>\\\\w)$' }")
        verify(model.roleForName("first") >= 0)
        verify(model.roleForName("second") >= 0)
        compare(model.get(0).first, "i")
        compare(model.get(0).second, "e")
        compare(model.get(2).first, undefined) // "Chloé" ends with a non-word letter for \\w
        compare(model.get(2).second, undefined)
        model.destroy()
    }

    function test_role_numbers_follow_the_source_roles() {
        var model = proxy("proxyRoles: [ JoinRole { name: 'a' }, FilterRole { name: 'b' } ]")
        var sourceRoles = [model.roleForName("name"), model.roleForName("age"), model.roleForName("city")]
        var highest = Math.max.apply(null, sourceRoles)
        compare([model.roleForName("a"), model.roleForName("b")], [highest + 1, highest + 2])
        model.proxyRoles[0].name = "renamed"
        compare(model.roleForName("a"), -1)
        compare(model.roleForName("renamed"), highest + 1)
        compare(model.get(0).renamed, "")
        model.destroy()
    }

    function test_filters_and_sorters_read_proxy_roles() {
        var model = proxy("proxyRoles: [ SwitchRole { name: 'group'; defaultValue: 'b';"
                          + " ValueFilter { roleName: 'age'; value: 3; SwitchRole.value: 'a' } },"
                          + " ExpressionRole { name: 'older'; expression: age } ]"
                          + "\n filters: ValueFilter { roleName: 'group'; value: 'b' }"
                          + "\n sorters: RoleSorter { roleName: 'older'; ascendingOrder: false }")
        compare(column(model, "name"), ["Eve", "Alice", "Chloé"])
        model.destroy()
    }

    function test_source_change_reaches_the_proxy_roles() {
        var model = proxy("proxyRoles: JoinRole { name: 'joined'; roleNames: ['name', 'city'] }")
        fixture.setProperty(1, "city", "Rome")
        compare(model.get(1, "joined"), "bob Rome")
        model.destroy()
    }

    function test_a_role_change_reevaluates_everything() {
        var model = proxy("proxyRoles: JoinRole { name: 'joined'; roleNames: ['name'] }")
        model.proxyRoles[0].separator = "+"
        model.proxyRoles[0].roleNames = ["name", "age"]
        compare(model.get(0, "joined"), "Alice+30")
        model.destroy()
    }

    function test_switch_role_without_value_warns_and_goes_on() {
        ignoreWarning(/No SwitchRole.value provided for this filter.*ValueFilter.*/)
        var model = proxy("proxyRoles: SwitchRole { name: 'group'; defaultValue: 'other';"
                          + " ValueFilter { roleName: 'name'; value: 'bob' }"
                          + " ValueFilter { roleName: 'age'; value: 3; SwitchRole.value: 'toddler' } }")
        compare(model.get(1, "group"), "toddler")
        compare(model.get(0, "group"), "other")
        model.destroy()
    }

    function test_switch_role_attached_to_something_else() {
        ignoreWarning(/SwitchRole must be attached to a Filter/)
        var item = Qt.createQmlObject("import QtQuick 2.15; import SortFilterProxyModel 0.2; Item { SwitchRole.value: 1 }", root)
        item.destroy()
    }
}
