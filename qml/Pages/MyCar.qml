import "../Elements"

UnavailablePage {
    pageName: "MyCar"
}
