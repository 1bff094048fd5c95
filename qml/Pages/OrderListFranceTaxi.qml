import Elements.Orders 1.0

// Orders from France Taxi, in the shared order list.
OrderListScreen {
    id: orderListFranceTaxi
    listKind: "francetaxi"
}
