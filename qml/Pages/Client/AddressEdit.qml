import "../../Elements"

UnavailablePage {
    pageName: "Client/AddressEdit"
}
