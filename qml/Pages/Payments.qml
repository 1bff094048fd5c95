import "../Elements"

UnavailablePage {
    pageName: "Payments"
}
