/*
 * Lists the roles in display order.
 */
#include "Roles.h"

const QList<RoleChoice>& roleChoices() {
    // Built on the first call; the returned reference stays valid until the program exits.
    static const QList<RoleChoice> choices = [] {
        QList<RoleChoice> list;
        for (const Role role : {Role::Admin, Role::Manager, Role::Employee}) {
            list.append({roleCode(role), roleTitle(role)});
        }
        return list;
    }();
    return choices;
}
