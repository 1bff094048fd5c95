import "../Elements"

UnavailablePage {
    pageName: "Clients"
}
