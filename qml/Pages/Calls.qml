import "../Elements"

UnavailablePage {
    pageName: "Calls"
    fullpage: false
}
