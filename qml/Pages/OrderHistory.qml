import "../Elements"

UnavailablePage {
    pageName: "OrderHistory"
}
