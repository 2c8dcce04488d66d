// A small JSON value: parse one line, encode values. Enough for the automation protocol.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine::json {

struct Value;
using Array = std::vector<Value>;
using Object = std::map<std::string, Value>;

struct Value {
  std::variant<std::nullptr_t, bool, double, std::string, std::shared_ptr<Array>,
               std::shared_ptr<Object>>
      v;

  bool isNull() const { return std::holds_alternative<std::nullptr_t>(v); }
  bool isBool() const { return std::holds_alternative<bool>(v); }
  bool isNumber() const { return std::holds_alternative<double>(v); }
  bool isString() const { return std::holds_alternative<std::string>(v); }
  bool isArray() const { return std::holds_alternative<std::shared_ptr<Array>>(v); }
  bool isObject() const { return std::holds_alternative<std::shared_ptr<Object>>(v); }
  // Member of an object; nullptr when absent or not an object.
  const Value* get(const std::string& key) const;
};

// Parses exactly one JSON value (surrounding white space allowed). On failure returns
// nothing and says why.
std::optional<Value> parse(const std::string& text, std::string* error = nullptr);
std::string encode(const Value& value);

// Encoders for building lines by hand.
std::string str(const std::string& s);  // a quoted, escaped JSON string (UTF-8 kept)
// One byte as a JSON string holds it: the quote, the backslash, control characters and
// DEL escaped (by name where JSON has one, else as \u00xx); any other byte as it is.
void appendEscaped(std::string& out, char c);
std::string num(double d);  // integers without a fraction, others shortest
inline std::string boolean(bool b) { return b ? "true" : "false"; }

}  // namespace engine::json
