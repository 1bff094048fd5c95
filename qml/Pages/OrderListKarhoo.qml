import "../Elements/Orders"

// Orders from Karhoo, in the shared order list.
OrderListScreen {
    id: orderListKarhoo
    listKind: "karhoo"
}
