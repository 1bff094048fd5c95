import "../Elements"

UnavailablePage {
    pageName: "Tessa"
}
