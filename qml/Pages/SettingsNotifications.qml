import "../Elements"

UnavailablePage {
    pageName: "SettingsNotifications"
}
