#pragma once

class SectionRegistry;

namespace veltan::publications {

// «База знаний» and «Новости», in that order, each unfolding its categories.
void registerSections(SectionRegistry& sections);

} // namespace veltan::publications
