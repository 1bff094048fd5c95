import Elements.Shell 1.0

UnavailablePage {
    pageName: "Tutos"
}
