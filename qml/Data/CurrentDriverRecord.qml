import QtQuick 2.15

// The logged-in driver: the card's fields plus profile, payment options,
// notification switches and dashboard tile switches.
DriverRecord {
    property var driver_pass: ""
    property var driver_society: ""
    property var driver_socialplace: ""
    property var driver_siret: ""
    property var driver_tva_number: ""
    property var driver_birthday_date: ""
    property var driver_address: ""
    property var driver_zipcode: ""
    property var driver_city: ""
    property var driver_iban: ""
    property var driver_bic: ""
    property var driver_legal_type: ""
    property var driver_registration_proof: ""
    property var driver_identity_proof: ""
    property var driver_association: ""
    property var driver_declaration: ""

    property var driver_assistance: false
    property var driver_payment_mangopay: false
    property var driver_payment_cash: false
    property var driver_payment_credit_card: false
    property var driver_payment_american_express: false
    property var driver_payment_check: false
    property var driver_payment_card_vitale: false
    property var driver_account_smartvitale: false
    property var driver_account_urgence: false
    property var driver_account_ameli: false
    property var driver_account_smartvitale_username: ""
    property var driver_account_smartvitale_password: ""
    property var driver_account_ameli_username: ""
    property var driver_account_ameli_password: ""

    property var driver_notifications_lost_position: true
    property var driver_notifications_auto_read_notifications: true
    property var driver_notifications_client_call: true
    property var driver_notifications_general_call: true
    property var driver_notifications_driver_station: true
    property var driver_notifications_driver_super_standard: true
    property var driver_notifications_mini_message: true

    property var gps_precision: ""
    property var bon_transport: ""
    property var bulletin_situation: ""

    property var interface_status: false
    property var interface_standard: false
    property var interface_radio: false
    property var interface_appel: false
    property var interface_carte: false
    property var interface_message: false
    property var interface_planning: false
    property var interface_reglages: false
    property var interface_status_deployed: false
    property var interface_standard_deployed: false
    property var interface_radio_deployed: false
    property var interface_appel_deployed: false
    property var interface_planning_deployed: false
}
