#pragma once

#include "storage/records.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace veltan::portal {

struct PortalContext;

// One demo sign-in per role, with its password, from portal/demo/accounts.json.
struct DemoAccount {
    EmployeeFields fields; // role, e-mail, name parts, position and contacts
    std::string password;
    std::string heads;      // name of the department this account leads
    std::string department; // name of the department this account belongs to
};

using DemoAccounts = std::vector<DemoAccount>;

// From `file` when given, else the compiled-in copy of portal/demo/accounts.json.
DemoAccounts loadDemoAccounts(const std::optional<std::filesystem::path>& file);

void printDemoAccounts(const DemoAccounts& accounts, std::ostream& out);

// Fills an empty portal with a believable Russian company: departments with heads, employees,
// news, articles with rich content and pictures, and shared files.
void seedDemoCompany(PortalContext& context, const DemoAccounts& accounts);

} // namespace veltan::portal
