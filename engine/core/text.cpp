#include "engine/core/text.hpp"

#include "engine/core/json.hpp"

namespace engine {

std::string quoteJson(const std::string& s) {
  std::string out;
  out.reserve(s.size() + 2);
  out += '"';
  for (char c : s) {
    // Event fields pass DEL and bytes from 0x80 up as they are.
    if (static_cast<unsigned char>(c) >= 0x7F)
      out += c;
    else
      json::appendEscaped(out, c);
  }
  out += '"';
  return out;
}

std::string quoteJsonArray(const std::vector<std::string>& items) {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += ",";
    out += quoteJson(items[i]);
  }
  return out + "]";
}

}  // namespace engine
