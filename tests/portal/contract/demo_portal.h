#pragma once

#include "api_client.h"
#include "launcher/portal_process.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace veltan::portal::testing {

using veltan::portal::PortalProcess;

// Starts the veltan-portal built with these tests.
std::unique_ptr<PortalProcess> startPortal(const std::vector<std::string>& arguments,
                                           std::filesystem::path dataDirectory = {});

// Whether the portal's standard output shows `text` within a few seconds (it is collected as
// it comes, so lines after the first may still be on their way).
bool outputShows(PortalProcess& portal, const std::string& text);

// One demo portal (--demo --fast-hash) shared by the contract tests of this process.
PortalProcess& demoPortal();
ApiClient& api();

struct DemoLogin {
    std::string email;
    std::string password;
};

// The seed file's account for ADMIN, MANAGER or EMPLOYEE.
DemoLogin demoLogin(const std::string& role);
// A fresh sign-in of that demo account (on the shared demo portal, or through `client`).
SignIn signInAs(const std::string& role);
SignIn signInAs(const std::string& role, ApiClient& client);
// A cached access token of that demo account.
const std::string& tokenOf(const std::string& role);

// The department of that name as GET /api/departments lists it, or null.
nlohmann::json departmentNamed(const std::string& name);

// A small valid PNG, for uploads.
std::string tinyPng();

// A unique suffix, so tests never collide on e-mails or names.
std::string uniqueSuffix();

// Creates an employee through the API as the demo administrator; returns the answer body.
nlohmann::json createEmployee(const std::string& role, const std::string& password,
                              const std::string& departmentId = {});

} // namespace veltan::portal::testing
