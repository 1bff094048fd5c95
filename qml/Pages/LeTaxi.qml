import "../Elements"

UnavailablePage {
    pageName: "LeTaxi"
}
