import "../Elements"

UnavailablePage {
    pageName: "VitaleCard"
}
