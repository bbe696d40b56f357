#pragma once

#include "storage/sql/sql_database.h"
#include "storage/storage.h"

#include <string_view>

namespace veltan::portal::sql {

// Every record of one kind with its search text, in the order search lists them. `byBytes` is
// the backend's clause that makes text compare as bytes (empty where that is the default).
std::vector<SearchEntry> readSearchEntries(Connection& c, SearchScope kind,
                                           std::string_view byBytes);

} // namespace veltan::portal::sql
