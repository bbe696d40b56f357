#include "AccessLog.h"

namespace veltan::session {

Q_LOGGING_CATEGORY(accessLog, "veltan.access")

} // namespace veltan::session
