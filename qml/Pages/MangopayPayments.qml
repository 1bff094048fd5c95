import "../Elements"

UnavailablePage {
    pageName: "MangopayPayments"
}
