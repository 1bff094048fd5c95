import "../../Elements"

UnavailablePage {
    pageName: "Client/OrderHistory"
}
