import "../Elements"

UnavailablePage {
    pageName: "Notes"
}
