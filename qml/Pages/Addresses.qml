import "../Elements"

UnavailablePage {
    pageName: "Addresses"
}
