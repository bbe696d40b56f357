#pragma once

namespace veltan::portal {

// The contents of portal/demo/accounts.json and portal/demo/company.json, compiled in.
const char* compiledDemoAccounts();
const char* compiledDemoCompany();

} // namespace veltan::portal
