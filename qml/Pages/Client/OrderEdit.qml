import "../../Elements"

UnavailablePage {
    pageName: "Client/OrderEdit"
}
