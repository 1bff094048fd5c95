import "../../Elements"

UnavailablePage {
    pageName: "Client/Card"
}
