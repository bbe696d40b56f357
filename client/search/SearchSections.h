#pragma once

class SectionRegistry;

namespace veltan::search {

// «Поиск».
void registerSections(SectionRegistry& sections);

} // namespace veltan::search
