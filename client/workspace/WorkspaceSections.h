#pragma once

namespace veltan::workspace {

class SectionRegistry;

// «Главная», which leads the sidebar, and «О программе», which closes it.
void registerSections(SectionRegistry& sections);

} // namespace veltan::workspace
