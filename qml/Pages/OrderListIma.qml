import "../Elements/Orders"

// Orders from IMA, in the shared order list.
OrderListScreen {
    id: orderListIma
    listKind: "ima"
}
