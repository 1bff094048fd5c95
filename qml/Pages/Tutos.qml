import "../Elements"

UnavailablePage {
    pageName: "Tutos"
}
