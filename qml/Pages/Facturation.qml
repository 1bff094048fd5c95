import "../Elements"

UnavailablePage {
    pageName: "Facturation"
}
