import "../Elements/Orders"

// Orders from le.taxi, in the shared order list.
OrderListScreen {
    id: orderListLeTaxi
    listKind: "letaxi"
}
