import "../Elements"

UnavailablePage {
    pageName: "OrderListFranceTaxi"
    fullpage: false
}
