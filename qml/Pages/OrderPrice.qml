import "../Elements"

UnavailablePage {
    pageName: "OrderPrice"
}
