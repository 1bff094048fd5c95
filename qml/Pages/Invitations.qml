import "../Elements"

UnavailablePage {
    pageName: "Invitations"
}
