#pragma once

namespace veltan::workspace {
class SectionRegistry;
}

namespace veltan::search {

// «Поиск».
void registerSections(veltan::workspace::SectionRegistry& sections);

} // namespace veltan::search
