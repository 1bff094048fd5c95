import "../Elements"

UnavailablePage {
    pageName: "OrderListGalacsi"
    fullpage: false
}
