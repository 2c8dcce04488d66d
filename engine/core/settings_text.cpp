/*
 * Reads and rewrites settings text through one line parser, so find() and with() agree on which
 * lines count. In both, the last line of a repeated name wins. Parsed lines are views into the
 * caller's text, which must outlive them; the results are fresh strings.
 */
#include "engine/core/settings_text.hpp"

#include <algorithm>
#include <vector>

namespace engine::settings {
namespace {

std::string_view trimmed(std::string_view line) {
  const auto first = line.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = line.find_last_not_of(" \t\r");
  return line.substr(first, last - first + 1);
}

struct Line {
  std::string_view name, text;
};

// The lines that hold a setting: "name=value", a name before the '=', no control bytes.
std::vector<Line> settingLines(const std::string& text) {
  std::vector<Line> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view line = trimmed(std::string_view(text).substr(start, end - start));
    start = end + 1;
    // The first '=' ends the name: "a=b=c" is the name a with the value "b=c".
    const size_t eq = line.find('=');
    // The cast keeps UTF-8 bytes, negative where char is signed, from counting as control bytes.
    const bool control = std::any_of(line.begin(), line.end(), [](char c) {
      return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
    if (eq == 0 || eq == std::string_view::npos || control) continue;
    lines.push_back({line.substr(0, eq), line});
  }
  return lines;
}

}  // namespace

std::optional<std::string> find(const std::string& text, std::string_view name) {
  std::optional<std::string> value;
  for (const Line& l : settingLines(text))
    if (l.name == name) value = std::string(l.text.substr(name.size() + 1));
  return value;
}

std::string with(const std::string& text, std::string_view name, std::string_view value,
                 std::span<const std::string_view> known) {
  const std::vector<Line> lines = settingLines(text);
  auto last = [&](std::string_view n) -> const Line* {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
      if (it->name == n) return &*it;
    return nullptr;
  };
  auto isKnown = [&](std::string_view n) {
    return n == name || std::find(known.begin(), known.end(), n) != known.end();
  };

  std::string out;
  auto add = [&](std::string_view line) {
    // A line that does not fit is skipped whole, yet a shorter one after it may still go in.
    if (out.size() + line.size() + 1 > kLargest) return;
    out.append(line);
    out += '\n';
  };
  const std::string mine = std::string(name) + "=" + std::string(value);
  // A name outside known goes first, while there is the most room.
  if (std::find(known.begin(), known.end(), name) == known.end()) add(mine);
  for (std::string_view k : known) {
    if (k == name)
      add(mine);
    else if (const Line* l = last(k))
      add(l->text);
  }
  // Comparing addresses keeps only the last of a repeated name: a=1, b=2, a=3 leaves b=2, a=3.
  for (const Line& l : lines)
    if (!isKnown(l.name) && last(l.name) == &l) add(l.text);
  return out;
}

}  // namespace engine::settings
