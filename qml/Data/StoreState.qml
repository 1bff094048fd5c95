import QtQuick 2.15

// The store's state: the session, the rights received from the server, the
// records, the fixed vocabularies and every list model the pages show. The
// store (Data.qml) adds the functions that native code and the answers call.
QtObject {
    // Injected for tests: the clock and the platform.
    property var now: function () { return new Date(); }
    property string platformOs: Qt.platform.os
    // Prefixed to message senders' picture paths (deployment value).
    property string pictureBaseUrl: ""

    // Session
    property bool connected: false
    property var driver_id: ""
    property var user_id: ""
    property var group: ""
    property var groupDebordement: ""
    property var appelgeneral: ""
    property var canReload: true
    property var nbrUser: "-1"
    property var forground: true
    property var cgu: ""
    property bool dashboardInitialized: false
    property bool connectivityProblem: false
    property int statustime: 0

    // Position
    property var currentLatitude: 0
    property var currentLongitude: 0
    property var positionUpdateFrequency: 10

    // Display
    property var theme: 1
    property var zoom_level: 1
    property var showRadio: false
    property bool showDriverOnBoard: false
    property bool fullscreen_driver_sidebar: false
    property bool show_standard_bottom: false
    property bool show_voice_order_button: false
    property bool first_in_station: false
    property var reloadDashboardAction: false
    property bool lastCallsPlaying: false

    // Rights received from the server
    property var can_private: false
    property var has_sector: false
    property var sector_change_allowed: false
    property var multi_sector: false
    property var fav_sector: "0"
    property var has_report: 0
    property var showGalacsi: false
    property var showLeTaxi: false
    property var enableLeTaxi: false
    property var show_number: false
    property var call_mode: false
    property var accept_karhoo: false
    property var accept_ima: false
    property var accept_france_taxi: false
    property var private_jobs: false
    property var hide_remettre_boucle: false
    property var to_be_proposed: false
    property var no_dispatch: false
    property var has_started_job: false
    property var can_start_medical: false
    property var is_driver_deb: false
    property var force_show_call: false
    property bool validate_addresses: true
    property var show_dispatch_calendar: false
    property var show_weekly_calendar: false
    property var dispatch_calendar_url: ""
    property var weekly_calendar_url: ""

    // Partner taxi registry
    property var taxi_id: ""
    property var api_url: ""
    property var api_key: ""
    property var dataLeTaxi: null

    // Keys. The map token arrives with the session; before that the one in
    // the settings (if any) is used.
    property var google_key: ""
    property var mapbox_key: ""

    // Driver status and radio
    property var current_status: ""
    property var temp_status: ""
    property bool standard_on: true
    property bool standard_super: false
    property bool standard_listening: false
    property bool radio_on: true
    property bool bluetooth: true
    property real volume: 1

    // Counters
    property var prevu_count: 0
    property var currentMessage: ""
    property var currentMessageCount: 0
    property var currentPlanned: ""
    property var currentPlannedCount: 0

    // Navigation hints
    property var defaultTabNotifications: "notifications"
    property var defaultTabOrders: "myOrders"
    property var defaultTabHistory: ""
    property var loadPrivateId: ""

    // Pending upload target
    property bool uploadPhotoForProfile: false
    property bool uploadPhotoIdentity: false
    property bool uploadPhotoRegistration: false
    property bool uploadPhotoAssociation: false
    property bool uploadPhotoDeclaration: false
    property bool uploadPhotoBonTransport: false
    property bool uploadPhotoBulletin: false

    // New-order notification
    property var isCandidate: false
    property bool orderNotificationShowed: false
    readonly property ListModel orderNotificationListModel: ListModel {}

    // Payment
    property var url3DS: ""
    property var totalFacturation: 0
    property var totalCntFacturation: 0

    // Customer editing
    property var currentUserToOpenAndEdit: ""
    property var currentUserToCreate: ""
    property var datasmartvitale: ""
    property var catpchaAmeliImg: ""
    property var ameliBenefFormated: ""
    property var ameliBenefData: ""
    property var ameliPatientData: ""

    // Records
    readonly property DriverRecord selectDriver: DriverRecord {}
    readonly property CurrentDriverRecord currentDriver: CurrentDriverRecord {}
    readonly property QtObject currentDriverCar: QtObject {
        property var car_id: 1
        property var car_picture_url: "qrc:/images/Logo.png"
        property var car_capacity: 1
        property var car_name: ""
        property var car_type: ""
        property var car_reg: ""
        property var car_pmr: false
        property var car_low: false
        property var car_high: false
        property var car_pets: false
        property var car_flatrate: false
        property var car_minor_child: false
    }
    readonly property QtObject estimateCourse: QtObject {
        property var price: ""
        property var distance: ""
        property var time: ""
    }
    readonly property QtObject statsList: QtObject {
        property var recu_totay: ""
        property var recu_yesterday: ""
        property var traite_totay: ""
        property var traite_yesterday: ""
        property var perdu_totay: ""
        property var perdu_yesterday: ""
        property var saisie_totay: ""
        property var saisie_yesterday: ""
    }
    readonly property QtObject currentUser: QtObject {
        property var user_id: 1
        property var user_login: ""
        property var user_firstname: "Prénom"
        property var user_lastname: "Nom"
        property var user_password: ""
        property var user_prefix: "M."
        property var user_status: "standard"
        property var user_latitude: 0
        property var user_longitude: 0
        property var user_phone: "0600000000"
        property var user_email: "client@example.com"
        property var user_group: ""
        property var user_online_cb: false
    }
    readonly property QtObject currentUserCard: QtObject {
        property var card_number: ""
        property var card_expiration_month: new Date().getMonth() + 1
        property var card_expiration_year: new Date().getFullYear()
    }

    // Fixed vocabularies
    readonly property Vocabularies vocabularies: Vocabularies {}
    readonly property ListModel statusListModel: vocabularies.statusListModel
    readonly property ListModel paymentModes: vocabularies.paymentModes
    readonly property ListModel cancelReasonList: vocabularies.cancelReasonList
    readonly property ListModel cancelReasonLeTaxiList: vocabularies.cancelReasonLeTaxiList
    readonly property ListModel hospitalisationTypeList: vocabularies.hospitalisationTypeList
    readonly property ListModel modelTheme: vocabularies.modelTheme
    readonly property ListModel carModel: vocabularies.carModel
    readonly property ListModel precisionModel: vocabularies.precisionModel
    readonly property ListModel callGroups: vocabularies.callGroups
    readonly property ListModel inviteType: vocabularies.inviteType
    readonly property ListModel monthModel: vocabularies.monthModel

    // Order rows
    readonly property ListModel ordersList: ListModel {}
    readonly property ListModel incomingOrdersList: ListModel {}
    readonly property ListModel incomingOrdersListKarhoo: ListModel {}
    readonly property ListModel incomingOrdersListFranceTaxi: ListModel {}
    readonly property ListModel incomingOrdersListGalacsi: ListModel {}
    readonly property ListModel incomingOrdersListLeTaxi: ListModel {}
    readonly property ListModel incomingOrdersListExtern: ListModel {}
    readonly property ListModel incomingOrdersListIma: ListModel {}
    readonly property ListModel finishOrdersList: ListModel {}
    readonly property ListModel allOrdersList: ListModel {}
    readonly property ListModel currentOrder: ListModel {}
    readonly property ListModel clientOrdersPrevuList: ListModel {}
    readonly property ListModel clientOrdersFinishList: ListModel {}
    readonly property ListModel orderHistory: ListModel {}
    readonly property ListModel facturationOrdersList: ListModel {}

    // Driver rows
    readonly property ListModel driverList: ListModel {}
    readonly property ListModel driverListSideBar: ListModel {}
    readonly property ListModel driverListMap: ListModel {}
    readonly property ListModel driverListCombobox: ListModel {}
    readonly property ListModel driverStatusDynText: ListModel {}

    // Call rows
    readonly property ListModel calls: ListModel {}
    readonly property ListModel callsToHandle: ListModel {}
    readonly property ListModel callsRappels: ListModel {}
    readonly property ListModel callCurrent: ListModel {}
    readonly property ListModel lastCalls: ListModel {}

    // Messages and notifications
    readonly property ListModel messagesList: ListModel {}
    readonly property ListModel privateDiscussionsList: ListModel {}
    readonly property ListModel notificationsList: ListModel {}

    // Clients, accounts, addresses, places
    readonly property ListModel suggestName: ListModel {}
    readonly property ListModel suggestPhone: ListModel {}
    readonly property ListModel accountsList: ListModel {}
    readonly property ListModel clientsList: ListModel {}
    readonly property ListModel currentUserAddresses: ListModel {}
    readonly property ListModel addressesList: ListModel {}
    readonly property ListModel groupList: ListModel {}
    readonly property ListModel cityModel: ListModel {}
    readonly property ListModel mainCatAddrListModel: ListModel {}
    readonly property ListModel childsAddrListModel: ListModel {}
    readonly property ListModel catAddress: ListModel {}
    readonly property ListModel sectors: ListModel {}
    readonly property ListModel stationsListModel: ListModel {}
    readonly property ListModel sectorsListModel: ListModel {}

    // Further lists
    readonly property ListModel notesList: ListModel {}
    readonly property ListModel invitationsList1: ListModel {}
    readonly property ListModel invitationsList2: ListModel {}
    readonly property ListModel paymentAvailable: ListModel {}
    readonly property ListModel searchPlaceSuggestions: ListModel {}
    readonly property ListModel ameliData: ListModel {}
}
