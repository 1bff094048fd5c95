.pragma library
// The names the store's event bus carries (`mainData.emitEvent(name)`), the
// front end's counterpart of the native Fn and Prop tables. Emit and compare
// these constants, never a bare string: a test checks that every handled name
// is raised somewhere and every raised name is handled (or listed below as
// awaiting the screen that will handle it). docs/data-store.md has a line each.

// Loaders and errors
var HideLoaders = "hideLoaders";
var ErrorHandler = "errorHandler";

// Navigation hints for the tab screens
var ChangeTabOrder = "changeTabOrder";
var ChangeTabChat = "changeTabChat";
var GoToPrevious = "goToPrevious";

// Session and dashboard
var RefreshStateTile = "refreshStateTile";
var RefreshVisibilityTile = "refreshVisibilityTile";
var PropertyDriverChange = "propertyDriverChange";
var ReloadPosition = "reloadPosition";
var UpdateLeTaxi = "updateLeTaxi";
var LoadLetaxi = "loadLetaxi";
var CallRegisterLicence = "callRegisterLicence";
var CallRegisterVehicle = "callRegisterVehicle";

// Drivers, map and sectors
var OpenDriverListAfterFill = "openDriverListAfterFill";
var OpenDriverPopupAfterFill = "openDriverPopupAfterFill";
var FitMap = "fitMap";
var LoadSectors = "loadSectors";

// Orders
var LoadOrder = "loadOrder";
var FinilizeLoadOrder = "finilizeLoadOrder";
var NextState = "nextState";
var NextStateTile = "nextStateTile";
var ForceFinishOrder = "forceFinishOrder";
var FinalizeFillLastNameInput = "finalizeFillLastNameInput";
var FinalizeFillPhoneInput = "finalizeFillPhoneInput";
var FinalizeFillPhoneInputCall = "finalizeFillPhoneInputCall";

// Health card
var RefreshSmartVitale = "refreshSmartVitale";
var ErrorSmartVitale = "errorSmartVitale";

// Messages
var LoadDiscussion = "loadDiscussion";
var ReloadPrivate = "reloadPrivate";

// Customer side
var ApplyInfo = "applyInfo";
var ResetAdding = "resetAdding";
var ConfirmCreate = "confirmCreate";
var Load3ds = "load3ds";

// Raised by native code through the channel (the card-authentication answer),
// never by QML.
var raisedNatively = [Load3ds];

// Raised for screens that are not built yet: nothing handles them today. A
// page that starts handling one takes it off this list (the test insists).
var awaitingHandler = [
    ChangeTabChat, GoToPrevious, RefreshStateTile, PropertyDriverChange, ReloadPosition, LoadLetaxi, CallRegisterLicence, CallRegisterVehicle, FitMap,
    LoadSectors, FinalizeFillLastNameInput, FinalizeFillPhoneInput, FinalizeFillPhoneInputCall,
    RefreshSmartVitale, ErrorSmartVitale, LoadDiscussion, ReloadPrivate, ApplyInfo, ResetAdding, ConfirmCreate,
    Load3ds
];

// The window functions the store may ask for through its signal
// navigationRequested(action, args): the store never navigates itself.
var navigations = ["changePage", "goToPreviousPage", "displayTab", "changePageToHistory", "changePageToPrevu"];
