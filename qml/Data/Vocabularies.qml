import QtQuick 2.15

// The fixed lists the pages choose from. Data exposes each as a property of
// its own; the rows are literal and their order is the order shown.
QtObject {
    readonly property ListModel statusListModel: ListModel {
        ListElement { status_id: "in_station"; name: "En station"; image: "qrc:/images/car-blue.png"; status_number: "5" }
        ListElement { status_id: "in_course"; name: "En course"; image: "qrc:/images/car-red.png"; status_number: "1" }
        ListElement { status_id: "free"; name: "Libre"; image: "qrc:/images/car-green.png"; status_number: "0" }
        ListElement { status_id: "offline"; name: "Hors Ligne"; image: "qrc:/images/car-white.png"; status_number: "2" }
        ListElement { status_id: "absent"; name: "Absent"; image: "qrc:/images/car-yellow.png"; status_number: "3" }
    }

    readonly property ListModel paymentModes: ListModel {
        ListElement { payment_id: 1; payment_label: "Espèces" }
        ListElement { payment_id: 2; payment_label: "Carte de crédit" }
        ListElement { payment_id: 3; payment_label: "Facturation" }
        ListElement { payment_id: 4; payment_label: "Carte bancaire en ligne" }
        ListElement { payment_id: 5; payment_label: "Carte vitale" }
        ListElement { payment_id: 6; payment_label: "Carte vitale 100%" }
        ListElement { payment_id: 7; payment_label: "Chèque" }
        ListElement { payment_id: 8; payment_label: "Américan Express" }
    }

    readonly property ListModel cancelReasonList: ListModel {
        ListElement { cancel_id: 2; cancel_value: "Annulée à la demande du passager" }
        ListElement { cancel_id: 3; cancel_value: "Passager non présent" }
        ListElement { cancel_id: 4; cancel_value: "Impossibilité de réaliser la course (chauffeur)" }
        ListElement { cancel_id: 5; cancel_value: "Impossibilité de réaliser la course (flotte)" }
        ListElement { cancel_id: 7; cancel_value: "Pas de disponibilité dans le secteur" }
        ListElement { cancel_id: 1; cancel_value: "Autre" }
    }

    readonly property ListModel cancelReasonLeTaxiList: ListModel {
        ListElement { cancel_id: "payment"; cancel_value: "Il y a eu un problème avec le paiement" }
        ListElement { cancel_id: "courtesy"; cancel_value: "Le client n'était pas courtois" }
        ListElement { cancel_id: "route"; cancel_value: "Le client demandait une adresse de destination introuvable" }
        ListElement { cancel_id: "cleanliness"; cancel_value: "Le client n'était pas propre" }
        ListElement { cancel_id: "late"; cancel_value: "Le client était en retard" }
        ListElement { cancel_id: "aggressive"; cancel_value: "Le client était agressif" }
        ListElement { cancel_id: "no_show"; cancel_value: "Le client ne s'est pas présenté" }
    }

    readonly property ListModel hospitalisationTypeList: ListModel {
        ListElement { value: 1; name: "Hospitalisation" }
        ListElement { value: 2; name: "Urgence" }
    }

    readonly property ListModel modelTheme: ListModel {
        ListElement { value: 1; name: "Thème nuit" }
        ListElement { value: 2; name: "Thème jour" }
    }

    readonly property ListModel carModel: ListModel {
        ListElement { name: "Berline"; value: "berline" }
        ListElement { name: "Break"; value: "break" }
        ListElement { name: "Monospace"; value: "monospace" }
    }

    readonly property ListModel precisionModel: ListModel {
        ListElement { name: "10m"; value: "100" }
        ListElement { name: "150m"; value: "102" }
        ListElement { name: "1KM"; value: "104" }
    }

    readonly property ListModel callGroups: ListModel {
        ListElement { call_group_id: 1; call_group_name: "call_group_1"; call_group_label: "Tous" }
        ListElement { call_group_id: 2; call_group_name: "call_group_2"; call_group_label: "Liste 2" }
    }

    readonly property ListModel inviteType: ListModel {
        ListElement { name: "Suspendu"; value: "0" }
        ListElement { name: "Appels uniquement"; value: "1" }
        ListElement { name: "Courses uniquement"; value: "2" }
        ListElement { name: "Appels et courses"; value: "3" }
    }

    readonly property ListModel monthModel: ListModel {
        objectName: "monthModel"
        ListElement { name: "Janvier" }
        ListElement { name: "Février" }
        ListElement { name: "Mars" }
        ListElement { name: "Avril" }
        ListElement { name: "Mai" }
        ListElement { name: "Juin" }
        ListElement { name: "Juillet" }
        ListElement { name: "Aout" }
        ListElement { name: "Septembre" }
        ListElement { name: "Octobre" }
        ListElement { name: "Novembre" }
        ListElement { name: "Décembre" }
    }
}
