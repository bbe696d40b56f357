#pragma once

class SectionRegistry;

namespace veltan::workspace {

// «Главная», which leads the sidebar, and «О программе», which closes it.
void registerSections(SectionRegistry& sections);

} // namespace veltan::workspace
