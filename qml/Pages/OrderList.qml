import Elements.Orders 1.0

// The driver's orders, the incoming ones and the fleet's (tab "planning").
OrderListScreen {
    id: orderList
    listKind: ""
}
