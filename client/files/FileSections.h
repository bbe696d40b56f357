#pragma once

class SectionRegistry;

namespace veltan::files {

// «Файлы».
void registerSections(SectionRegistry& sections);

} // namespace veltan::files
