/*
 * Defines the per-subsystem logging categories that the header declares, so each subsystem's
 * messages can be enabled or filtered separately.
 */
#include "core/logging.h"

Q_LOGGING_CATEGORY(lcCore, "korrivanto.core")
Q_LOGGING_CATEGORY(lcApi, "korrivanto.api")
Q_LOGGING_CATEGORY(lcBridge, "korrivanto.bridge")
Q_LOGGING_CATEGORY(lcWorkers, "korrivanto.workers")
Q_LOGGING_CATEGORY(lcRadio, "korrivanto.radio")
Q_LOGGING_CATEGORY(lcHealthCard, "korrivanto.healthcard")
