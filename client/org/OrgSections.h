#pragma once

namespace veltan::workspace {
class SectionRegistry;
}

namespace veltan::org {

// «Орг. структура».
void registerSections(veltan::workspace::SectionRegistry& sections);

} // namespace veltan::org
