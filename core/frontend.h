#pragma once

#include <QObject>
#include <QVariant>

// Names that native code calls on the front end, in one place.
namespace Fn {
// main window and mainData
inline constexpr char setProperty[] = "setProperty";
inline constexpr char getProperty[] = "getProperty";
// main window
inline constexpr char changePage[] = "changePage";
inline constexpr char showError[] = "showError";
inline constexpr char showSuccess[] = "showSuccess";
inline constexpr char showLoader[] = "showLoader";
inline constexpr char showContactList[] = "showContactList";
inline constexpr char showNotificationPopup[] = "showNotificationPopup";
inline constexpr char checkPositionStarted[] = "checkPositionStarted";
inline constexpr char setTimeIntervalPosition[] = "setTimeIntervalPosition";
// main window: where a tapped notification leads; the *Id kinds take the object's id
inline constexpr char changePageToDebId[] = "changePageToDebId";
inline constexpr char changePageToCallId[] = "changePageToCallId";
inline constexpr char changePageToConfirmId[] = "changePageToConfirmId";
inline constexpr char changePageToStatusId[] = "changePageToStatusId";
inline constexpr char changePageToPrevuId[] = "changePageToPrevuId";
inline constexpr char changePageToChatId[] = "changePageToChatId";
inline constexpr char changePageToOrderId[] = "changePageToOrderId";
inline constexpr char changePageToRaccrocheId[] = "changePageToRaccrocheId";
inline constexpr char changePageToAddOrder[] = "changePageToAddOrder";
// (these two keep the suffix of their name but take no argument)
inline constexpr char changePageToTransferredId[] = "changePageToTransferredId";
inline constexpr char changePageToJobsId[] = "changePageToJobsId";
inline constexpr char changePageToKarhoo[] = "changePageToKarhoo";
inline constexpr char changePageToIma[] = "changePageToIma";
inline constexpr char changePageToFranceTaxi[] = "changePageToFranceTaxi";
inline constexpr char changePageToLeTaxi[] = "changePageToLeTaxi";
inline constexpr char changePageToGalacsi[] = "changePageToGalacsi";
inline constexpr char changePageToExtern[] = "changePageToExtern";
inline constexpr char changePageToSettingLeTaxi[] = "changePageToSettingLeTaxi";
inline constexpr char changePageToInvitation[] = "changePageToInvitation";
inline constexpr char changePageToBook[] = "changePageToBook";
inline constexpr char changePageToCalls[] = "changePageToCalls";
inline constexpr char changePageToChat[] = "changePageToChat";
inline constexpr char changePageToNotification[] = "changePageToNotification";
inline constexpr char changePageToFlotte[] = "changePageToFlotte";
inline constexpr char changePageToHistory[] = "changePageToHistory";
inline constexpr char changePageToHistoryFinish[] = "changePageToHistoryFinish";
inline constexpr char changePageToList[] = "changePageToList";
inline constexpr char changePageToGrades[] = "changePageToGrades";
inline constexpr char changePageToPrevu[] = "changePageToPrevu";
inline constexpr char changePageToMain[] = "changePageToMain";
// mainData
inline constexpr char emitEvent[] = "emitEvent";
inline constexpr char hideLoaders[] = "hideLoaders";
inline constexpr char setConnected[] = "setConnected";
inline constexpr char setDriverInfo[] = "setDriverInfo";
inline constexpr char setUserInfo[] = "setUserInfo";
inline constexpr char initRadio[] = "initRadio";
inline constexpr char logout[] = "logout";
inline constexpr char logoutWithoutRequest[] = "logoutWithoutRequest";
inline constexpr char errorHandler[] = "errorHandler";
inline constexpr char unlockReload[] = "unlockReload";
inline constexpr char forceStopTalk[] = "forceStopTalk";
inline constexpr char reloadCurrentPage[] = "reloadCurrentPage";
inline constexpr char setPropertyDriver[] = "setPropertyDriver";
inline constexpr char sendSmartVitaleData[] = "sendSmartVitaleData";
inline constexpr char errorSmartVitaleData[] = "errorSmartVitaleData";
inline constexpr char connectivityOk[] = "connectivityOk";
inline constexpr char connectivityFailure[] = "connectivityFailure";
inline constexpr char internalServerError[] = "internalServerError";
inline constexpr char revertChangeFromRequest[] = "revertChangeFromRequest";
inline constexpr char errorFromServer[] = "errorFromServer";
inline constexpr char successFromServer[] = "successFromServer";
// Called by native code but not offered by the front end: they run nothing.
inline constexpr char actionFromServer[] = "actionFromServer";
inline constexpr char validRegister[] = "validRegister";
inline constexpr char errorRegister[] = "errorRegister";
} // namespace Fn

// Properties that native code reads or writes through getProperty/setProperty.
namespace Prop {
inline constexpr char startPage[] = "startPage";
inline constexpr char currentPage[] = "currentPage";
inline constexpr char tokenNotification[] = "tokenNotification";
inline constexpr char forground[] = "forground";
inline constexpr char driver_id[] = "driver_id";
inline constexpr char user_id[] = "user_id";
inline constexpr char group[] = "group";
inline constexpr char connected[] = "connected";
inline constexpr char nbrUser[] = "nbrUser";
inline constexpr char positionUpdateFrequency[] = "positionUpdateFrequency";
inline constexpr char taxi_id[] = "taxi_id";
inline constexpr char api_url[] = "api_url";
inline constexpr char api_key[] = "api_key";
inline constexpr char currentLatitude[] = "currentLatitude";
inline constexpr char currentLongitude[] = "currentLongitude";
inline constexpr char canReload[] = "canReload";
} // namespace Prop

// The one way native code reaches the front end: a function of the main window
// or of mainData, found by name and argument count, called with variant
// arguments. On the target's thread the call is direct; from any other thread it
// is a blocking queued call, so a worker gets getProperty's value back.
// A missing function or a wrong argument count runs nothing: a warning is
// logged and an invalid variant returned.
namespace FrontEnd {

inline constexpr int MaxArguments = 10;

// A front-end function as native code calls it: its name and the number of
// arguments passed, which the front end must declare as its parameter count.
struct Signature
{
    const char *name;
    int arity;
};

// Every main-window function that native code calls.
inline constexpr Signature WindowFunctions[] = {
    {Fn::setProperty, 2},
    {Fn::getProperty, 1},
    {Fn::changePage, 3},
    {Fn::showError, 1},
    {Fn::showSuccess, 1},
    {Fn::showLoader, 0},
    {Fn::showContactList, 1},
    {Fn::showNotificationPopup, 4},
    {Fn::checkPositionStarted, 0},
    {Fn::setTimeIntervalPosition, 1},
    {Fn::changePageToDebId, 1},
    {Fn::changePageToCallId, 1},
    {Fn::changePageToConfirmId, 1},
    {Fn::changePageToStatusId, 1},
    {Fn::changePageToPrevuId, 1},
    {Fn::changePageToChatId, 1},
    {Fn::changePageToOrderId, 1},
    {Fn::changePageToRaccrocheId, 1},
    {Fn::changePageToAddOrder, 2},
    {Fn::changePageToTransferredId, 0},
    {Fn::changePageToJobsId, 0},
    {Fn::changePageToKarhoo, 0},
    {Fn::changePageToIma, 0},
    {Fn::changePageToFranceTaxi, 0},
    {Fn::changePageToLeTaxi, 0},
    {Fn::changePageToGalacsi, 0},
    {Fn::changePageToExtern, 0},
    {Fn::changePageToSettingLeTaxi, 0},
    {Fn::changePageToInvitation, 0},
    {Fn::changePageToBook, 0},
    {Fn::changePageToCalls, 0},
    {Fn::changePageToChat, 0},
    {Fn::changePageToNotification, 0},
    {Fn::changePageToFlotte, 0},
    {Fn::changePageToHistory, 0},
    {Fn::changePageToHistoryFinish, 0},
    {Fn::changePageToList, 0},
    {Fn::changePageToGrades, 0},
    {Fn::changePageToPrevu, 0},
    {Fn::changePageToMain, 0},
};

// Every mainData function that native code calls and the store offers (the
// fill callbacks named by requests come on top, with one argument each).
inline constexpr Signature DataFunctions[] = {
    {Fn::setProperty, 2},
    {Fn::getProperty, 1},
    {Fn::emitEvent, 1},
    {Fn::hideLoaders, 0},
    {Fn::setConnected, 1},
    {Fn::setDriverInfo, 1},
    {Fn::setUserInfo, 1},
    {Fn::initRadio, 0},
    {Fn::logout, 0},
    {Fn::logoutWithoutRequest, 0},
    {Fn::errorHandler, 0},
    {Fn::unlockReload, 1},
    {Fn::forceStopTalk, 0},
    {Fn::reloadCurrentPage, 0},
    {Fn::setPropertyDriver, 2},
    {Fn::sendSmartVitaleData, 1},
    {Fn::errorSmartVitaleData, 1},
    {Fn::connectivityOk, 0},
    {Fn::connectivityFailure, 1},
    {Fn::internalServerError, 0},
    {Fn::revertChangeFromRequest, 1},
    {Fn::errorFromServer, 1},
    {Fn::successFromServer, 1},
};

// mainData functions that native code calls but the store does not offer, so
// the calls run nothing.
inline constexpr Signature UnofferedDataFunctions[] = {
    {Fn::actionFromServer, 1},
    {Fn::validRegister, 0},
    {Fn::errorRegister, 0},
};

QVariant call(QObject *target, const char *function, const QVariantList &args = {});

// Conveniences for the two property accessors.
inline QVariant getProperty(QObject *target, const char *prop)
{
    return call(target, Fn::getProperty, {QString::fromLatin1(prop)});
}
inline void setProperty(QObject *target, const char *prop, const QVariant &value)
{
    call(target, Fn::setProperty, {QString::fromLatin1(prop), value});
}

} // namespace FrontEnd
