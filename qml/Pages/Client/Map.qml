import "../../Elements"

UnavailablePage {
    pageName: "Client/Map"
}
