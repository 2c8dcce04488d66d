#include "engine/core/text.hpp"

#include "engine/core/json.hpp"

namespace engine {

// Event fields carry text from files, the system and the command line (a folder's name, a
// console line), which may be broken UTF-8: written as the protocol's own strings are, a
// broken byte becomes U+FFFD, so that every event line stays valid JSON for its reader.
std::string quoteJson(const std::string& s) { return json::str(s); }

std::string quoteJsonArray(const std::vector<std::string>& items) {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += ",";
    out += quoteJson(items[i]);
  }
  return out + "]";
}

}  // namespace engine
