#pragma once

namespace veltan::workspace {
class SectionRegistry;
}

namespace veltan::publications {

// «База знаний» and «Новости», in that order, each unfolding its categories.
void registerSections(veltan::workspace::SectionRegistry& sections);

} // namespace veltan::publications
