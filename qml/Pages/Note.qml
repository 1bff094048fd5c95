import "../Elements"

UnavailablePage {
    pageName: "Note"
}
