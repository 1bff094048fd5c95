import "../Elements"

UnavailablePage {
    pageName: "DriverMap"
    fullpage: false
}
