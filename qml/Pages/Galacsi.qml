import "../Elements"

UnavailablePage {
    pageName: "Galacsi"
}
