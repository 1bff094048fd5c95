import "../Elements"

UnavailablePage {
    pageName: "Stats"
}
