#pragma once

class SectionRegistry;

namespace veltan::people {

// «Мой профиль» (for a user with an employee profile) and «Сотрудники», in that order.
void registerSections(SectionRegistry& sections);

} // namespace veltan::people
