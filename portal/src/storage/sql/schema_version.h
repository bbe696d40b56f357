#pragma once

#include <cstddef>
#include <string>

namespace veltan::portal::sql {

// A database written by a newer portal is never touched by an older one: it is refused at
// start with this explanation.
inline std::string newerSchemaMessage(std::size_t found, std::size_t known) {
    return "схема базы данных версии " + std::to_string(found) +
           " новее, чем знает эта версия портала (" + std::to_string(known) +
           "): запустите более новую версию veltan-portal";
}

} // namespace veltan::portal::sql
