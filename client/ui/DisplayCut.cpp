/*
 * Shortens text to a number of UTF-16 units for display.
 */
#include "DisplayCut.h"

namespace veltan::ui {

QString cutForDisplay(const QString& text, qsizetype limit) {
    if (text.size() <= limit) {
        return text;
    }
    qsizetype end = std::max<qsizetype>(limit, 0);
    // With limit 3 and a pair at units 2 and 3, `end` drops to 2.
    if (end > 0 && text.at(end - 1).isHighSurrogate() && text.at(end).isLowSurrogate()) {
        --end;
    }
    return text.left(end);
}

} // namespace veltan::ui
