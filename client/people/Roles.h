#pragma once

#include "Role.h"

#include <QList>
#include <QString>

// The three role codes in the order the employee form offers them, with their labels.
struct RoleChoice {
    QString code;
    QString label;
};

const QList<RoleChoice>& roleChoices();
