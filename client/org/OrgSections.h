#pragma once

class SectionRegistry;

namespace veltan::org {

// «Орг. структура».
void registerSections(SectionRegistry& sections);

} // namespace veltan::org
