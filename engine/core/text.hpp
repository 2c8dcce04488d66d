// A JSON string literal for event fields, without depending on the protocol's parser.
#pragma once
#include <string>
#include <vector>

namespace engine {

std::string quoteJson(const std::string& s);
std::string quoteJsonArray(const std::vector<std::string>& items);

}  // namespace engine
