import "../Elements"

UnavailablePage {
    pageName: "OrderListIma"
    fullpage: false
}
