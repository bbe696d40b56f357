/*
 * Defines the logging category behind accessLog, which the header only declares.
 */
#include "AccessLog.h"

Q_LOGGING_CATEGORY(accessLog, "veltan.access")
