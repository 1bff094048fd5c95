import "../Elements"

UnavailablePage {
    pageName: "SettingsVitaleCard"
}
