#pragma once

#include "core/frontend.h"

// Where a notification's destination leads: its "type" picks main-window
// functions. Kinds without an "id" call theirs without arguments, kinds with
// one pass the id, and a voice order passes the id and its "data".
namespace NotificationRoutes {

struct Route
{
    const char *type;
    const char *function;
};

// Kinds that open a page without an object.
inline constexpr Route Pages[] = {
    {"book", Fn::changePageToBook},
    {"calls", Fn::changePageToCalls},
    {"chat", Fn::changePageToChat},
    {"notification", Fn::changePageToNotification},
    {"flotte", Fn::changePageToFlotte},
    {"grades", Fn::changePageToGrades},
    {"history", Fn::changePageToHistory},
    {"historyfinish", Fn::changePageToHistoryFinish},
    {"liste", Fn::changePageToList},
    {"prevu", Fn::changePageToPrevu},
    {"tableau", Fn::changePageToMain},
    {"transferred", Fn::changePageToTransferredId},
    {"jobs", Fn::changePageToJobsId},
    {"messages", Fn::changePageToKarhoo},
    {"karhoo", Fn::changePageToKarhoo},
    {"ima", Fn::changePageToIma},
    {"france_taxi", Fn::changePageToFranceTaxi},
    {"letaxi", Fn::changePageToLeTaxi},
    {"galacsi", Fn::changePageToGalacsi},
    {"extern", Fn::changePageToExtern},
    {"settingletaxi", Fn::changePageToSettingLeTaxi},
    {"invitation", Fn::changePageToInvitation},
};

// Kinds that open one object, tested in this order: a hung-up call opens both
// the call and the hang-up page.
inline constexpr Route Objects[] = {
    {"raccroche", Fn::changePageToCallId},  {"chat", Fn::changePageToChatId},
    {"confirm", Fn::changePageToConfirmId}, {"jobs_debordement", Fn::changePageToDebId},
    {"prevu", Fn::changePageToPrevuId},     {"single_order", Fn::changePageToOrderId},
    {"status", Fn::changePageToStatusId},   {"raccroche", Fn::changePageToRaccrocheId},
};

// A voice order needs its "data" besides the id.
inline constexpr Route VoiceOrder = {"voice_order", Fn::changePageToAddOrder};

} // namespace NotificationRoutes
