#pragma once

#include <filesystem>
#include <string>

namespace veltan::portal::bench {

// Writes a portal database with `employees` employees spread over `departments` departments,
// plus one administrator to sign in with and `news` news items, straight through the storage layer
// (no HTTP, one shared password hash), so seeding takes seconds.
void seedCompany(const std::filesystem::path& dataDirectory, int employees, int news,
                 const std::string& adminEmail, const std::string& adminPassword,
                 int departments = 20);

} // namespace veltan::portal::bench
