import "../Elements/Orders"

// Orders from Galacsi, in the shared order list.
OrderListScreen {
    id: orderListGalacsi
    listKind: "galacsi"
}
