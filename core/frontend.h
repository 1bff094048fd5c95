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
