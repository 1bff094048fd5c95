import "../../Elements"

UnavailablePage {
    pageName: "Client/CGU"
}
