import "../Elements"

UnavailablePage {
    pageName: "Address"
}
