#pragma once

#include <QString>

namespace veltan::ui {

// One option of a drop-down selector: what the screen stores and what the user reads.
struct Choice {
    QString code;
    QString label;
    bool operator==(const Choice&) const = default;
};

} // namespace veltan::ui
