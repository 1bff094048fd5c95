import "../Elements/Orders"

// Orders from France Taxi, in the shared order list.
OrderListScreen {
    id: orderListFranceTaxi
    listKind: "francetaxi"
}
