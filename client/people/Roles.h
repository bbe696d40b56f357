#pragma once

#include "Choice.h"
#include "Role.h"

#include <QList>

// The three role codes in the order the employee form offers them, with their labels.
const QList<Choice>& roleChoices();
