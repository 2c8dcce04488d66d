/*
 * Turns events into text, as JSON members for the protocol or as one line for the log. Both forms
 * walk the fields through eachField, so their order and any left-out field agree.
 */
#include "engine/platform/events.hpp"

#include <type_traits>

#include "engine/core/json_writer.hpp"

namespace engine {

namespace {
// A field of a new type needs its own overload here, or the generic lambdas below won't compile.
void writeValue(json::Writer& w, const std::string& text) { w.text(text); }
void writeValue(json::Writer& w, bool flag) { w.flag(flag); }
void writeValue(json::Writer& w, const std::vector<std::string>& items) {
  w.beginArray();
  for (const auto& item : items) w.text(item);
  w.endArray();
}
}  // namespace

const char* eventName(const Event& event) {
  return std::visit([](const auto& e) { return std::decay_t<decltype(e)>::kName; }, event);
}

void writeFields(json::Writer& w, const Event& event) {
  eachField(event, [&w](const char* key, const auto& value) {
    w.key(key);
    writeValue(w, value);
  });
}

std::string describe(const Event& event) {
  std::string line = eventName(event);
  eachField(event, [&line](const char* key, const auto& value) {
    json::Writer w;
    writeValue(w, value);
    line += std::string(" ") + key + "=" + w.written();
  });
  return line;
}

}  // namespace engine
