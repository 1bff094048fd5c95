import Elements.Orders 1.0

// Orders from le.taxi, in the shared order list.
OrderListScreen {
    id: orderListLeTaxi
    listKind: "letaxi"
}
