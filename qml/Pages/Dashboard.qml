import "../Elements"

UnavailablePage {
    pageName: "Dashboard"
}
