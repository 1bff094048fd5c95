// Accounts, invoicing, clients, notes, invitations, addresses, the customer
// side and the insurance look-up. Runs in Data's context.
.import "../js/Rows.js" as Rows
.import "../js/Models.js" as Models
.import "qrc:/js/Requests.js" as Requests
.import "qrc:/js/Events.js" as Events

function map(jsonString, build) {
    return Rows.dataRows(jsonString).map(function (e) { return build(e || {}); });
}

function record(jsonString) {
    var data = Rows.payload(Rows.parseAnswer(jsonString));
    return Array.isArray(data) ? (data[0] || {}) : data;
}

function fillAccounts(jsonString) {
    Models.appendRows(dataCore.accountsList, map(jsonString, function (a) {
        return { account_id: Rows.str(a.id), account_name: Rows.str(a.name),
                 account_reduction: Rows.str(a.remise), account_franchise: Rows.str(a.franchise_amount),
                 account_reduction_label: Rows.accountLabel(a.remise, a.franchise_amount) };
    }));
}

function fillFacturationCnt(jsonString) {
    var d = record(jsonString);
    dataCore.totalFacturation = Rows.toFloat(d.total_amount);
    dataCore.totalCntFacturation = Rows.toInt(d.total);
}

function fillFacturationOrders(jsonString) {
    Models.appendRows(dataCore.facturationOrdersList, map(jsonString, function (o) {
        return { order_id: Rows.str(o.id), order_reference: Rows.str(o.number), order_total: Rows.str(o.TTC),
                 order_cb_fees: Rows.str(o.cb_fees), order_account: Rows.str(o.account),
                 order_date: Rows.str(o.timestamp), order_invoice_type: Rows.str(o.invoice_type),
                 order_paid: Rows.isOne(o.paid) };
    }));
}

function fillPrice(jsonString) {
    var d = record(jsonString);
    dataCore.navigate("changePage", "OrderPrice", false, {
        order_id: Rows.str(d.order_id), price: Rows.str(d.price), comment: Rows.str(d.comment),
        company_id: Rows.str(d.company_id), nb_tickets: Rows.str(d.nb_tickets), peage: Rows.str(d.peage),
        is_france_taxi: Rows.isOne(d.is_france_taxi)
    });
}

function fillVitale(jsonString) {
    var d = record(jsonString);
    var data = {};
    for (var key in d)
        data[key] = d[key];
    dataCore.navigate("changePage", "VitaleCard", false, data);
}

function clientRow(c) {
    return { client_id: Rows.str(c.id), client_firstname: Rows.str(c.firstname),
             client_lastname: Rows.str(c.lastname), client_email: Rows.str(c.email),
             client_phone: Rows.str(c.phone), client_blacklist: Rows.isOne(c.blacklist),
             client_address: Rows.str(c.base_address !== undefined ? c.base_address : c.address),
             client_picture_url: Rows.str(c.picture) };
}

function fillClientList(jsonString) {
    Models.appendRows(dataCore.clientsList, map(jsonString, clientRow));
}

function suggestionRow(c, displayText) {
    return { id: Rows.str(c.id), displayText: displayText, modelValue: Rows.str(c.id),
             civ: Rows.str(c.civ), phone: Rows.str(c.phone), firstname: Rows.str(c.firstname),
             lastname: Rows.str(c.lastname), email: Rows.str(c.email), group: Rows.str(c.group),
             base_address: Rows.str(c.base_address) };
}

function fillSuggestName(jsonString) {
    Models.refill(dataCore.suggestName, map(jsonString, function (c) {
        return suggestionRow(c, (Rows.str(c.lastname) + " " + Rows.str(c.firstname)).trim());
    }));
}

function fillSuggestPhone(jsonString) {
    Models.refill(dataCore.suggestPhone, map(jsonString, function (c) {
        return suggestionRow(c, Rows.str(c.phone));
    }));
}

function fillNotesList(jsonString) {
    Models.appendRows(dataCore.notesList, map(jsonString, function (n) {
        return { note_id: Rows.str(n.id), note_title: Rows.str(n.title), note_content: Rows.str(n.content),
                 note_date: Rows.str(n.timestamp) };
    }));
}

function invitationRow(i) {
    return { invitation_id: Rows.str(i.id), invitation_name: Rows.str(i.name),
             invitation_phone: Rows.str(i.phone), invitation_type: Rows.str(i.type),
             invitation_status: Rows.str(i.status), invitation_date: Rows.str(i.timestamp) };
}

function fillInvitationsList(jsonString) {
    var d = record(jsonString);
    Models.appendRows(dataCore.invitationsList1, Rows.asArray(d.received).map(invitationRow));
    Models.appendRows(dataCore.invitationsList2, Rows.asArray(d.sent).map(invitationRow));
}

function catRow(c) {
    return { cat_id: Rows.str(c.id), cat_value: Rows.str(c.name) };
}

function fillAddressCatList(jsonString) {
    Models.refill(dataCore.catAddress, map(jsonString, catRow));
}

function fillMainCat(jsonString) {
    Models.refill(dataCore.mainCatAddrListModel, map(jsonString, catRow));
}

function fillChildsAddr(jsonString) {
    Models.refill(dataCore.childsAddrListModel, map(jsonString, function (c) {
        var row = catRow(c);
        row.cat_addr = Rows.str(c.address);
        return row;
    }));
}

function addressRow(a) {
    return { address_id: Rows.str(a.id), address_label: Rows.str(a.name),
             address_data: Rows.str(a.address), address_lat: Rows.toFloat(a.lat),
             address_lng: Rows.toFloat(a.lng) };
}

function fillCity(jsonString) {
    Models.refill(dataCore.cityModel, map(jsonString, function (c) {
        return { id: Rows.str(c.id), city: Rows.str(c.city !== undefined ? c.city : c.name) };
    }));
}

function fillGroups(jsonString) {
    Models.refill(dataCore.groupList, map(jsonString, function (g) {
        return { group_id: Rows.str(g.id), group_name: Rows.str(g.name) };
    }));
}

function fillCurrentCard(jsonString) {
    var d = record(jsonString);
    var card = dataCore.currentUserCard;
    card.card_number = Rows.str(d.number !== undefined ? d.number : d.card_number);
    var validity = Rows.str(d.validity).split("-");
    if (validity.length === 2) {
        card.card_expiration_month = validity[0];
        card.card_expiration_year = validity[1];
    }
}

function finalizeEstimate(jsonString) {
    var d = record(jsonString);
    dataCore.estimateCourse.price = Rows.str(d.price);
    dataCore.estimateCourse.distance = Rows.str(d.distance);
    dataCore.estimateCourse.time = Rows.str(d.time);
    dataCore.emitEvent(Events.ApplyInfo);
}

// A new customer account: keep its login, then load the customer record.
function finalizeCreateUser(jsonString) {
    var answer = Rows.parseAnswer(jsonString);
    var d = Rows.payload(answer);
    var token = d.token !== undefined ? d.token : answer.token;
    var userId = Rows.str(d.user_id !== undefined ? d.user_id : answer.user_id);
    cm.setSetting("token", Rows.str(token));
    cm.setSetting("user_id", userId);
    cm.setSetting("driver_id", "");
    cm.setSetting("group", "");
    dataCore.user_id = userId;
    main.showLoader();
    cm.openThreadOne(Requests.user(userId, true));
    dataCore.emitEvent(Events.ConfirmCreate);
}

function fillAmeliData(jsonString) {
    Models.refill(dataCore.ameliData, map(jsonString, function (a) {
        return { id: Rows.str(a.id), nom: Rows.str(a.nom), prenom: Rows.str(a.prenom) };
    }));
}

function showUpdatePopup(jsonString) {
    var d = record(jsonString);
    var os = dataCore.platformOs;
    var version, url;
    if (os === "windows") {
        version = d.versionWin;
        url = d.release_urlWin;
    } else if (os === "osx") {
        version = d.versionMac !== undefined ? d.versionMac : d.versionWin;
        url = d.release_urlMac;
    } else {
        return; // no desktop release for this platform
    }
    if (version === undefined || version === null || Rows.str(version) === "")
        return;
    if (Rows.str(version) === cm.getSetting("app_version", ""))
        return;
    main.showPopup("Mise à jour disponible !",
                   "Une nouvelle mise à jour est disponible, merci de la télécharger.",
                   false, function () { cm.openUrl(Rows.str(url)); });
}

function uploadPicture(photo) {
    var url = Rows.str(photo);
    var path = url;
    if (path.indexOf("file:///") === 0)
        path = dataCore.platformOs === "windows" ? path.substring(8) : path.substring(7);
    var documents = [
        { flag: "uploadPhotoBonTransport", tofill: "bon_transport" },
        { flag: "uploadPhotoBulletin", tofill: "bulletin_situation" },
        { flag: "uploadPhotoIdentity", tofill: "driver_identity_proof" },
        { flag: "uploadPhotoRegistration", tofill: "driver_registration_proof" },
        { flag: "uploadPhotoAssociation", tofill: "driver_association" },
        { flag: "uploadPhotoDeclaration", tofill: "driver_declaration" }
    ];
    for (var i = 0; i < documents.length; ++i) {
        if (dataCore[documents[i].flag]) {
            cm.uploadImage(Requests.driver_photo(dataCore, { tofill: documents[i].tofill, imagealt: path }));
            dataCore.uploadPhotoForProfile = false;
            return;
        }
    }
    if (dataCore.uploadPhotoForProfile) {
        dataCore.currentDriver.driver_picture = url;
        cm.uploadImage(Requests.driver_photo(dataCore, { image2: path }));
    } else {
        dataCore.currentDriverCar.car_picture_url = url;
        cm.uploadImage(Requests.driver_photo(dataCore, { image4: path }));
    }
    dataCore.uploadPhotoForProfile = false;
}

// ---- Reloads after a change, and the way back to the list

function finishCreateClient() {
    dataCore.clientsList.clear();
    cm.openThreadOne(Requests.user_list(dataCore));
    dataCore.navigate("goToPreviousPage");
}

function reloadNotes() {
    dataCore.notesList.clear();
    cm.openThreadOne(Requests.get_notes(dataCore));
}

function finishCreateAddress() {
    dataCore.addressesList.clear();
    cm.openThreadOne(Requests.get_driver_addresses_all(dataCore));
    dataCore.navigate("goToPreviousPage");
}

function refreshInvitations() {
    dataCore.invitationsList1.clear();
    dataCore.invitationsList2.clear();
    cm.openThreadOne(Requests.get_indep_partners(dataCore));
}

function reloadAddresses() {
    dataCore.currentUserAddresses.clear();
    cm.openThreadOne(Requests.get_addresses(dataCore));
}

function fillAddressList(jsonString) {
    Models.refill(dataCore.addressesList, Rows.dataRows(jsonString).map(addressRow));
}

function fillUserAddresses(jsonString) {
    Models.refill(dataCore.currentUserAddresses, Rows.dataRows(jsonString).map(addressRow));
}

function importAmeli(jsonString, patient) {
    var d = Rows.payload(Rows.parseAnswer(jsonString));
    dataCore.ameliBenefFormated = Rows.str(d.obsFormat);
    var json = patient ? d.jsonDataPatient : d.jsonDataBenef;
    if (patient)
        dataCore.ameliPatientData = json !== undefined ? json : "";
    else
        dataCore.ameliBenefData = json !== undefined ? json : "";
}
