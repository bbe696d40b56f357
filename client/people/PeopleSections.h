#pragma once

namespace veltan::workspace {
class SectionRegistry;
}

namespace veltan::people {

// «Мой профиль» (for a user with an employee profile) and «Сотрудники», in that order.
void registerSections(veltan::workspace::SectionRegistry& sections);

} // namespace veltan::people
