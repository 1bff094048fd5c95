import Elements.Orders 1.0

// Orders from IMA, in the shared order list.
OrderListScreen {
    id: orderListIma
    listKind: "ima"
}
