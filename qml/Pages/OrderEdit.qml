import "../Elements"

UnavailablePage {
    pageName: "OrderEdit"
    fullpage: false
}
