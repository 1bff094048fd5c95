import Elements.Orders 1.0

// Orders from Galacsi, in the shared order list.
OrderListScreen {
    id: orderListGalacsi
    listKind: "galacsi"
}
