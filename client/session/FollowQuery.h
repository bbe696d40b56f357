#pragma once

#include "ScreenQuery.h"

#include <QPointer>

// Points `current` at `query`: the owner's `take` runs now and with each answer of the new query,
// no longer with the old one's. False when it already was that query.
template <typename Owner>
bool followQuery(Owner* owner, QPointer<ScreenQuery>& current, ScreenQuery* query,
                 void (Owner::*take)()) {
    if (current == query) {
        return false;
    }
    if (current) {
        QObject::disconnect(current, nullptr, owner, nullptr);
    }
    current = query;
    if (current) {
        QObject::connect(current, &ScreenQuery::dataChanged, owner, take);
    }
    (owner->*take)();
    return true;
}
