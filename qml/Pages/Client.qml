import "../Elements"

UnavailablePage {
    pageName: "Client"
}
