import Elements.Orders 1.0

// Orders from Karhoo, in the shared order list.
OrderListScreen {
    id: orderListKarhoo
    listKind: "karhoo"
}
