import QtQuick 2.15
import QtTest 1.2

// Accounts, invoicing, clients, notes, invitations, addresses, the customer
// side, the registry, the update check and picture uploads.
StoreTestCase {
    name: "Lists"

    function test_accountLabels_data() {
        return [
            { tag: "reduction only", remise: "10", franchise: "0", label: "Remise de 10%" },
            { tag: "reduction, no deductible", remise: 15, franchise: null, label: "Remise de 15%" },
            { tag: "deductible only", remise: "", franchise: "20", label: "Franchise de 20€" },
            { tag: "both: two blanks before the deductible", remise: "10", franchise: "20",
              label: "Remise de 10% | Franchise de  20€" },
            { tag: "neither", remise: "0", franchise: "", label: "" }
        ];
    }
    function test_accountLabels(row) {
        store.fillAccounts(answer([{ id: 3, name: "CPAM", remise: row.remise, franchise_amount: row.franchise }]));
        var account = store.accountsList.get(0);
        compare(account.account_reduction_label, row.label);
        compare(account.account_name, "CPAM");
        compare(store.getAccountFromList("3").account_id, "3");
    }

    function test_invoicing() {
        store.fillFacturationCnt(answer({ total_amount: "1234.5", total: "7" }));
        compare(store.totalFacturation, 1234.5);
        compare(store.totalCntFacturation, 7);
        store.fillFacturationOrdersList(answer([{ id: 1, TTC: "45.00", number: "F-001", timestamp: "12/12",
                                                  invoice_type: "client", paid: "1" }]));
        store.fillCBFacturationOrdersList(answer([{ id: 2, TTC: "12.00", number: "F-002", paid: 0 }]));
        compare(store.facturationOrdersList.count, 2);
        var first = store.facturationOrdersList.get(0);
        compare(first.order_reference, "F-001");
        compare(first.order_total, "45.00");
        compare(first.order_paid, true);
        compare(store.facturationOrdersList.get(1).order_paid, false);
    }

    function test_pagesOpenedWithData() {
        store.fillPrice(answer({ order_id: "31", price: "42.50", comment: "", company_id: "3", nb_tickets: "0",
                                 peage: "2.10", is_france_taxi: "1" }));
        store.fillVitale(answer({ order_id: "31", patient: "Roy" }));
        var pages = window.callsNamed("changePage");
        compare(pages.length, 2);
        compare(pages[0][0], "OrderPrice");
        compare(pages[0][2], { order_id: "31", price: "42.50", comment: "", company_id: "3", nb_tickets: "0",
                               peage: "2.10", is_france_taxi: true });
        compare(pages[1][0], "VitaleCard");
        compare(pages[1][2].patient, "Roy");
    }

    function test_clients() {
        store.fillClientList(answer([{ id: 9, firstname: "Ana", lastname: "Roy", email: "ana@example.com",
                                       phone: "0611", blacklist: "1", base_address: "1 rue A" }]));
        store.fillClientListAndShow(answer([{ id: 10, firstname: "Bo", blacklist: 0 }]));
        compare(store.clientsList.count, 2);
        compare(store.getClient(9).client_blacklist, true);
        compare(store.getClient(9).client_address, "1 rue A");
        verify(store.setClient("10", { client_lastname: "Lin" }));
        compare(store.getClient("10").client_lastname, "Lin");
        verify(!store.setClient("11", { client_lastname: "X" }));
        store.fillClientListAndCreate(answer([]));
        compare(window.callsNamed("changePage"), [["Clients"], ["Client"]]);
    }

    function test_suggestions_data() {
        return [
            { tag: "names", fill: "fillLastNameInput", model: "suggestName", event: "finalizeFillLastNameInput", text: "Roy Ana" },
            { tag: "phones", fill: "fillPhoneInput", model: "suggestPhone", event: "finalizeFillPhoneInput", text: "0611" },
            { tag: "phones of a call", fill: "fillPhoneInputCall", model: "suggestPhone", event: "finalizeFillPhoneInputCall", text: "0611" }
        ];
    }
    function test_suggestions(row) {
        var events = [];
        store.emitEvent.connect(function (name) { events.push(name); });
        store[row.model].append({ id: "old" });
        store[row.fill](answer([{ id: 9, firstname: "Ana", lastname: "Roy", phone: "0611", civ: "Mme",
                                  email: "a@example.com", base_address: "1 rue A" }]));
        compare(store[row.model].count, 1);
        var s = store[row.model].get(0);
        compare(s.displayText, row.text);
        compare(s.modelValue, "9");
        compare(s.base_address, "1 rue A");
        compare(store.getUserFrom("9", store[row.model]).civ, "Mme");
        compare(events, [row.event]);
    }

    function test_notesInvitationsAddresses() {
        store.fillNotesList(answer([{ id: 1, title: "Code porte", content: "1234B" }]));
        compare(store.getNote(1).note_title, "Code porte");
        verify(store.setNote(1, { note_content: "4321A" }));
        compare(store.getNote("1").note_content, "4321A");

        store.fillInvitationsList(answer({ received: [{ id: 5, name: "Luc", type: "3" }],
                                           sent: [{ id: 6, phone: "0700" }, { id: 7 }] }));
        compare(store.invitationsList1.count, 1);
        compare(store.invitationsList2.count, 2);
        compare(store.invitationsList1.get(0).invitation_type, "3");
        store.fillInvitationsList(answer({ sent: [] }));
        compare(store.invitationsList1.count, 1);

        store.fillAddressList(answer([{ id: 1, name: "Maison", address: "1 rue A", lat: "48.1", lng: 2.2 }]));
        compare(store.getAddress(1).address_lat, 48.1);
        compare(store.getAddress(1).address_label, "Maison");
        store.fillUserAddresses(answer([{ id: 2, name: "Travail", address: "2 rue B" }]));
        compare(store.currentUserAddresses.get(0).address_data, "2 rue B");
        store.fillAddressCatList(answer([{ id: 1, name: "Hôpitaux" }]));
        store.fillMainCat(answer([{ id: 1, name: "Hôpitaux" }, { id: 2, name: "Gares" }]));
        store.fillChildsAddr(answer([{ id: 8, name: "Necker", address: "149 rue de Sèvres" }]));
        compare(store.catAddress.get(0).cat_value, "Hôpitaux");
        compare(store.mainCatAddrListModel.count, 2);
        compare(store.childsAddrListModel.get(0).cat_addr, "149 rue de Sèvres");
        store.fillCity(answer([{ id: 3, name: "Lyon" }]));
        compare(store.cityModel.get(0).city, "Lyon");
        store.fillGroups(answer([{ id: 7, name: "Paris Nord" }]));
        compare(store.groupList.get(0).group_name, "Paris Nord");
    }

    function test_reloadsAfterCreateAndDelete_data() {
        return [
            { tag: "client", fill: "finishCreateClient", p: "user_list", back: true },
            { tag: "note", fill: "finishCreateNote", p: "get_notes", back: true },
            { tag: "deleted note", fill: "finishDeleteNote", p: "get_notes", back: false },
            { tag: "address", fill: "finishCreateAddress", p: "get_driver_addresses_all", back: true }
        ];
    }
    function test_reloadsAfterCreateAndDelete(row) {
        store.driver_id = "42";
        store.group = "7";
        store[row.fill](answer({}));
        var sent = cm.requestsFor(row.p);
        compare(sent.length, 1);
        compare(sent[0].driver_id, "42");
        compare(sent[0].group, "7");
        compare(window.callsNamed("goToPreviousPage").length, row.back ? 1 : 0);
    }

    function test_customerSide() {
        store.user_id = "9";
        store.fillCurrentCard(answer({ number: "XXXX-1234", validity: "07-2028" }));
        compare(store.currentUserCard.card_number, "XXXX-1234");
        compare(store.currentUserCard.card_expiration_month, "07");
        compare(store.currentUserCard.card_expiration_year, "2028");

        var events = [];
        store.emitEvent.connect(function (name) { events.push(name); });
        store.finalizeEstimate(answer({ price: "25", distance: "12 km", time: "20 min" }));
        compare(store.estimateCourse.price, "25");
        compare(store.estimateCourse.time, "20 min");
        compare(events, ["applyInfo"]);

        store.reloadCard();
        store.reloadAddresses();
        store.reloadCurrentUser();
        var sent = cm.requests.map(function (r) { return r.map; });
        compare(sent[0], { p: "get_card", user_id: "9", isuser: true, fill: "fillCurrentCard" });
        compare(sent[1], { p: "get_addresses", user_id: "9", isuser: true, fill: "fillUserAddresses" });
        compare(sent[2].p, "user");
        compare(sent[2].id, "9");
        compare(sent[2].isuser, true);

        store.fillCgu(answer("<p>Conditions</p>"));
        compare(store.cgu, "<p>Conditions</p>");
        compare(window.callsNamed("changePage"), [["Client/CGU"]]);
    }

    function test_newCustomerAccount() {
        var events = [];
        store.emitEvent.connect(function (name) { events.push(name); });
        store.finalizeCreateUser(answer({ token: "t0k3n", user_id: 77 }));
        compare(cm.settings.token, "t0k3n");
        compare(cm.settings.user_id, "77");
        compare(cm.settings.driver_id, "");
        compare(cm.settings.group, "");
        compare(store.user_id, "77");
        compare(window.names(), ["showLoader"]);
        compare(cm.lastRequest(), { p: "user", id: "77", isuser: "1", fill: "setUserInfo" });
        compare(events, ["confirmCreate"]);
    }

    function test_registry() {
        var events = [];
        store.emitEvent.connect(function (name) { events.push(name); });
        store.fillLeTaxi(answer({ taxi: { id: "t1" } }));
        compare(store.dataLeTaxi.taxi.id, "t1");
        store.callRegisterLicence(JSON.stringify({ status: "200" }));
        store.callRegisterVehicle(JSON.stringify({ status: "500" }));
        store.callRegisterVehicle(JSON.stringify({ status: "200" }));
        compare(events, ["loadLetaxi", "callRegisterLicence", "callRegisterVehicle"]);
    }

    function test_insuranceLookup() {
        store.fillAmeliCaptcha(answer({ url: "data:image/png;base64,AAAA" }));
        compare(store.catpchaAmeliImg, "data:image/png;base64,AAAA");
        store.fillAmeliData(answer([{ id: 1, nom: "ROY", prenom: "ANA" }]));
        compare(store.ameliData.get(0).prenom, "ANA");
        store.importAmeliToComment(answer({ obsFormat: "ROY Ana", jsonDataBenef: "{}" }));
        compare(store.ameliBenefFormated, "ROY Ana");
        compare(store.ameliBenefData, "{}");
        store.importAmeliToComment2(answer({ obsFormat: "ROY Ana 2", jsonDataPatient: "{\"p\":1}" }));
        compare(store.ameliPatientData, "{\"p\":1}");
    }

    function test_updateCheck_data() {
        return [
            { tag: "windows, newer", os: "windows", installed: "1.58", popup: true, url: "https://dl.example.invalid/win.exe" },
            { tag: "windows, same", os: "windows", installed: programVersion, popup: false },
            { tag: "mac, newer", os: "osx", installed: "1.58", popup: true, url: "https://dl.example.invalid/mac.dmg" },
            { tag: "linux: no desktop release", os: "linux", installed: "1.58", popup: false }
        ];
    }
    function test_updateCheck(row) {
        store.platformOs = row.os;
        cm.settings = { app_version: row.installed };
        store.showUpdatePopup(answer({ versionWin: programVersion, release_urlWin: "https://dl.example.invalid/win.exe",
                                       release_urlMac: "https://dl.example.invalid/mac.dmg" }));
        var popups = window.callsNamed("showPopup");
        compare(popups.length, row.popup ? 1 : 0);
        if (row.popup) {
            compare(popups[0][0], "Mise à jour disponible !");
            compare(popups[0][1], "Une nouvelle mise à jour est disponible, merci de la télécharger.");
            popups[0][3]();
            compare(cm.callsNamed("openUrl"), [[row.url]]);
        }
    }

    function test_uploadPicture_data() {
        return [
            { tag: "transport voucher", flag: "uploadPhotoBonTransport", tofill: "bon_transport" },
            { tag: "situation bulletin", flag: "uploadPhotoBulletin", tofill: "bulletin_situation" },
            { tag: "identity", flag: "uploadPhotoIdentity", tofill: "driver_identity_proof" },
            { tag: "registration", flag: "uploadPhotoRegistration", tofill: "driver_registration_proof" },
            { tag: "association", flag: "uploadPhotoAssociation", tofill: "driver_association" },
            { tag: "declaration", flag: "uploadPhotoDeclaration", tofill: "driver_declaration" },
            { tag: "profile", flag: "uploadPhotoForProfile", image: "image2" },
            { tag: "car", flag: "", image: "image4" }
        ];
    }
    function test_uploadPicture(row) {
        store.platformOs = "linux";
        store.driver_id = "42";
        if (row.flag !== "")
            store[row.flag] = true;
        store.uploadPicture("file:///home/driver/photo.jpg");
        compare(cm.requests.length, 1);
        compare(cm.requests[0].worker, "upload");
        var sent = cm.lastRequest();
        compare(sent.p, "driver_photo");
        compare(sent.driver_id, "42");
        if (row.tofill) {
            compare(sent.tofill, row.tofill);
            compare(sent.imagealt, "/home/driver/photo.jpg");
        } else {
            compare(sent[row.image], "/home/driver/photo.jpg");
            compare(sent.tofill, undefined);
        }
        if (row.image === "image2")
            compare(store.currentDriver.driver_picture, "file:///home/driver/photo.jpg");
        if (row.image === "image4")
            compare(store.currentDriverCar.car_picture_url, "file:///home/driver/photo.jpg");
        compare(store.uploadPhotoForProfile, false);
    }

    function test_uploadPathOnWindows() {
        store.platformOs = "windows";
        store.uploadPicture("file:///C:/Users/driver/photo.jpg");
        compare(cm.lastRequest().image4, "C:/Users/driver/photo.jpg");
    }

    function test_pageMessages() {
        store.noDataAvailable();
        store.noPhoneAvailable();
        store.confirmCallRequest(answer({}));
        compare(window.callsNamed("showError"), [["La donnée n'est pas disponible."],
                                                 ["Cet annonceur ne souhaite pas être contacté par téléphone."]]);
        compare(window.callsNamed("showSuccess"), [["Votre requête a bien été transmise."]]);
        store.driver_id = "42";
        store.removeBadge();
        compare(cm.lastRequest(), { p: "reset_badge", driver_id: "42" });
        store.refreshInvitations(answer({}));
        compare(cm.lastRequest().p, "get_indep_partners");
        compare(cm.lastRequest().fill, "fillInvitationsList");
    }
}
