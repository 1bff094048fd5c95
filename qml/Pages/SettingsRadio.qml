import "../Elements"

UnavailablePage {
    pageName: "SettingsRadio"
}
