import "../Elements"

UnavailablePage {
    pageName: "OrderList"
    fullpage: false
}
