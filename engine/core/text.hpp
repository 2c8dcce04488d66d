// A JSON string literal for event fields; this header leaves the protocol's values out.
#pragma once
#include <string>
#include <vector>

namespace engine {

std::string quoteJson(const std::string& s);
std::string quoteJsonArray(const std::vector<std::string>& items);

}  // namespace engine
