#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace veltan::portal {

// Publication content for the demo, written as simple blocks in company.json and rendered
// into the stored HTML vocabulary of the rich-text editor (its element and class names).
// `imageUrl` gives the stored address of demo picture number N.
std::string renderDemoBlocks(const nlohmann::json& blocks,
                             const std::function<std::string(int)>& imageUrl);

} // namespace veltan::portal
