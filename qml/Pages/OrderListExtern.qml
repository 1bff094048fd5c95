import Elements.Orders 1.0

// Orders from other groups (transferred orders), in the shared order list.
OrderListScreen {
    id: orderListExtern
    listKind: "extern"
}
