import "../Elements"

UnavailablePage {
    pageName: "OrderListLeTaxi"
    fullpage: false
}
