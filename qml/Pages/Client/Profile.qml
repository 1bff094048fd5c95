import "../../Elements"

UnavailablePage {
    pageName: "Client/Profile"
}
