import "../Elements"

UnavailablePage {
    pageName: "CalendarWeb"
}
