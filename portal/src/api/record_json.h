#pragma once

#include "security/token_issuer.h"
#include "storage/records.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

// The answer shapes of the API, one function per record kind.
namespace veltan::portal {

using ImageUrl = std::function<std::string(const std::string& imageName)>;

nlohmann::json departmentSummaryJson(const DepartmentSummary& department);
// A user account with its `profile` (or null).
nlohmann::json personJson(const Person& person);
// An employee record: the profile with its `user` account and the account's `department`.
nlohmann::json employeeJson(const EmployeeRecord& employee);
// A freshly created account: the account with `profile` and `department`.
nlohmann::json createdAccountJson(const EmployeeRecord& employee);
nlohmann::json departmentJson(const DepartmentRecord& department);
nlohmann::json publicationJson(const PublicationRecord& publication, const ImageUrl& imageUrl);
nlohmann::json fileJson(const FileRecord& file);
nlohmann::json signInJson(const TokenPair& tokens, const Person& person);
nlohmann::json recentJson(const RecentAdditions& recent);

} // namespace veltan::portal
