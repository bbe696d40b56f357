/*
 * Builds the list once, on the first call, and hands every caller a reference to that same list.
 */
#include "Roles.h"

using namespace veltan::ui;
using namespace veltan::session;

namespace veltan::people {

const QList<Choice>& roleChoices() {
    static const QList<Choice> choices = [] {
        QList<Choice> list;
        for (const Role role : {Role::Admin, Role::Manager, Role::Employee}) {
            list.append({roleCode(role), roleTitle(role)});
        }
        return list;
    }();
    return choices;
}

} // namespace veltan::people
