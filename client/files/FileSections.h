/*
 * Declares the function that enters the files screen in the workspace's section registry.
 */
#pragma once

namespace veltan::workspace {
class SectionRegistry;
}

namespace veltan::files {

// «Файлы».
void registerSections(veltan::workspace::SectionRegistry& sections);

} // namespace veltan::files
