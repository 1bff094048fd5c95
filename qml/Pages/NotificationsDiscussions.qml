import "../Elements"

UnavailablePage {
    pageName: "NotificationsDiscussions"
    fullpage: false
}
