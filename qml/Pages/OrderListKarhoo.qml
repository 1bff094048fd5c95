import "../Elements"

UnavailablePage {
    pageName: "OrderListKarhoo"
    fullpage: false
}
