import "../../Elements"

UnavailablePage {
    pageName: "Client/Addresses"
}
