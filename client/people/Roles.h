#pragma once

#include "Choice.h"
#include "Role.h"

#include <QList>

namespace veltan::people {

// The three role codes in the order the employee form offers them, with their labels.
const QList<veltan::ui::Choice>& roleChoices();

} // namespace veltan::people
