.pragma library
// What sets each order list apart: the general list and the partner lists
// share one screen (OrderListScreen) that reads its differences from here.

var myOrders = { p: "commandes_prevu", fill: "fillOrderList", model: "ordersList", paged: false };

var general = {
    pageName: "orderList",
    listName: "orderListView",
    tabs: [
        { id: "myOrders", label: "MES COMMANDES" },
        { id: "incomingOrders", label: "À VENIR", badge: true },
        { id: "allOrders", label: "FLOTTE" }
    ],
    requests: {
        myOrders: myOrders,
        incomingOrders: { p: "commandes_a_venir_all", fill: "fillIncomingOrdersList", model: "incomingOrdersList",
                          paged: true },
        allOrders: { p: "commandes_globales", fill: "fillAllOrdersList", model: "allOrdersList", paged: true,
                     extra: { when: "3" } }
    },
    filters: true,
    acceptRequest: "",        // by the row's order type
    delayChooser: true,       // IMA rows of the general list ask for a delay too
    partnerTransfer: false
};

function partner(pageName, p, fill, model, accept, extra) {
    var incoming = { p: p, fill: fill, model: model, paged: true, extra: extra || {} };
    return {
        pageName: pageName,
        listName: pageName + "View",
        tabs: [
            { id: "myOrders", label: "MES COMMANDES" },
            { id: "incomingOrders", label: "À VENIR", badge: true },
            { id: "allOrders", label: "TOUTES" }
        ],
        // The partner's orders: its request serves "À VENIR" and "TOUTES".
        requests: { myOrders: myOrders, incomingOrders: incoming, allOrders: incoming },
        filters: false,
        acceptRequest: accept,
        delayChooser: accept === "accept_ima_job",
        partnerTransfer: true
    };
}

var lists = {
    "": general,
    "karhoo": partner("orderListKarhoo", "karhoo_jobs", "fillIncomingOrdersListKarhoo", "incomingOrdersListKarhoo",
                      "accept_karhoo"),
    "ima": partner("orderListIma", "get_ima_jobs", "fillIncomingOrdersListIma", "incomingOrdersListIma",
                   "accept_ima_job"),
    "francetaxi": partner("orderListFranceTaxi", "get_france_taxi", "fillIncomingOrdersListFranceTaxi",
                          "incomingOrdersListFranceTaxi", "accept_france_taxi"),
    "letaxi": partner("orderListLeTaxi", "get_letaxi", "fillIncomingOrdersListLeTaxi", "incomingOrdersListLeTaxi",
                      "accept_letaxi"),
    "galacsi": partner("orderListGalacsi", "get_galacsi", "fillIncomingOrdersListGalacsi",
                       "incomingOrdersListGalacsi", "accept_galacsi"),
    "extern": partner("orderListExtern", "commandes_transferees", "fillIncomingOrdersListExtern",
                      "incomingOrdersListExtern", "accept_job", { received: "0" })
};

function configFor(name) {
    var config = lists[name === undefined || name === null ? "" : name];
    if (config === undefined)
        throw new Error("unknown order list " + name);
    return config;
}
