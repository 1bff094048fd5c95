import "../Elements"

UnavailablePage {
    pageName: "Settings"
}
