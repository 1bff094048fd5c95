import "../Elements"

UnavailablePage {
    pageName: "OrderListExtern"
    fullpage: false
}
