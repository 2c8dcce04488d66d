// Writes one JSON value as text, members in the order they are written: the automation
// protocol's replies and events keep a fixed order of members ("ok" and "t" first), which
// a parsed Value, kept in a map, would sort.
#pragma once
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/json.hpp"

namespace engine::json {

class Writer {
 public:
  // Objects and arrays nest; commas and colons come by themselves. Inside an object,
  // every value follows its key().
  Writer& beginObject() { return open('{'); }
  Writer& endObject() { return close('}'); }
  Writer& beginArray() { return open('['); }
  Writer& endArray() { return close(']'); }
  Writer& key(std::string_view name);

  Writer& text(const std::string& s) { return raw(str(s)); }
  Writer& number(double d) { return raw(num(d)); }
  Writer& flag(bool b) { return raw(b ? "true" : "false"); }
  Writer& null() { return raw("null"); }
  // A value that is JSON text already (what the game's own state fields hand over).
  Writer& raw(std::string_view json);

  // A member at once: key and value.
  template <typename T>
  Writer& member(std::string_view name, const T& value) {
    key(name);
    if constexpr (std::is_same_v<T, bool>)
      return flag(value);
    else if constexpr (std::is_arithmetic_v<T>)
      return number(static_cast<double>(value));
    else
      return text(value);
  }

  // What has been written so far.
  const std::string& written() const { return out_; }

 private:
  Writer& open(char bracket);
  Writer& close(char bracket);
  void separate();  // a comma before every value but the first of its object or array
  std::string out_;
  bool first_ = true, afterKey_ = false;
};

}  // namespace engine::json
