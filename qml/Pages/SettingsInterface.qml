import "../Elements"

UnavailablePage {
    pageName: "SettingsInterface"
}
