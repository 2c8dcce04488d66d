/*
 * Turns JSON text into a tree of Values and back. Parsing is a recursive descent with one shared
 * byte cursor: the next byte picks the reader for that kind of value, and the first failure ends
 * the whole descent and is reported with its position. Encoding visits the tree and sends strings
 * and numbers through the same encoders that serve lines built by hand. Both directions share one
 * depth limit, so whatever parses can also be encoded in full.
 */
#include "engine/core/json.hpp"

#include "engine/core/utf8.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#if defined(__EMSCRIPTEN__)
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#endif

namespace engine::json {
namespace {

// The browser build's C++ library has no floating-point from_chars and to_chars: there the
// same numbers come from strtod and the shortest "%g" that reads back exactly.
#if defined(__EMSCRIPTEN__)
std::from_chars_result parseDouble(const char* first, const char* last, double& out) {
  // strtod reads up to a terminator, so the range is copied into a string of its own.
  std::string text(first, last);
  char* end = nullptr;
  errno = 0;
  out = std::strtod(text.c_str(), &end);
  // Carries the stop position in the copy back to the caller's buffer, since the caller compares
  // it with its own end.
  std::from_chars_result r{first + (end - text.c_str()), std::errc()};
  if (errno == ERANGE) r.ec = std::errc::result_out_of_range;
  return r;
}
std::string shortestDouble(double d, char* buf, size_t size) {
  // Seventeen significant digits are enough for any double to read back exactly, so the loop ends
  // with a faithful text at the latest there; 0.1 already stops at precision 1.
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buf, size, "%.*g", precision, d);
    if (std::strtod(buf, nullptr) == d) break;
  }
  return buf;
}
#else
std::from_chars_result parseDouble(const char* first, const char* last, double& out) {
  return std::from_chars(first, last, out);
}
std::string shortestDouble(double d, char* buf, size_t size) {
  auto [end, ec] = std::to_chars(buf, buf + size, d);
  return std::string(buf, end);
}
#endif

// Deeper input than this is refused: the automation never needs it, and a fuzzer's
// "[[[[..." must not be able to run the parser (or a value's destructor) out of stack.
constexpr int kMaxDepth = 64;

// Readers start with i_ on the first byte of their piece and leave it just past the last. The text
// is held by reference and must outlive the parser.
class Parser {
 public:
  explicit Parser(const std::string& text) : s_(text) {}

  std::optional<Value> run(std::string* error) {
    skipSpace();
    auto v = value(0);
    if (v) {
      skipSpace();
      if (i_ != s_.size()) fail("unexpected text after the value");
    }
    // Tests the error rather than v, because trailing text fails after a value has been read
    // successfully.
    if (!error_.empty()) {
      // The offset counts from 0 and the message from 1: an empty text fails at byte 1.
      if (error) *error = error_ + " (at byte " + std::to_string(errorAt_ + 1) + ")";
      return std::nullopt;
    }
    return v;
  }

 private:
  // Keeps only the first error, the one nearest the cause. Returning false lets bool readers fail
  // and return in one statement.
  bool fail(const std::string& why) {
    if (error_.empty()) {
      error_ = why;
      errorAt_ = i_;
    }
    return false;
  }
  bool more() const { return i_ < s_.size(); }
  // The '\0' at the end matches no character the grammar looks for, so callers can compare without
  // testing for the end first.
  char peek() const { return more() ? s_[i_] : '\0'; }
  void skipSpace() {
    while (more() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
  }
  bool literal(const char* word) {
    size_t n = std::strlen(word);
    // compare() stops at the end of the text, so "tru" simply differs. Only the word's own length
    // is checked: in "truex" the x is left for the caller to refuse.
    if (s_.compare(i_, n, word) != 0) return fail("unknown word; expected a value");
    i_ += n;
    return true;
  }

  std::optional<Value> value(int depth) {
    if (!more()) {
      fail("unexpected end; expected a value");
      return std::nullopt;
    }
    switch (peek()) {
      case '{':
        // The depth counts open brackets, starting from 0 outside: 64 nested ones pass and the
        // 65th is refused.
        return object(depth + 1);
      case '[':
        return array(depth + 1);
      case '"': {
        std::string text;
        if (!string(text)) return std::nullopt;
        return Value{std::move(text)};
      }
      case 't':
        if (!literal("true")) return std::nullopt;
        return Value{true};
      case 'f':
        if (!literal("false")) return std::nullopt;
        return Value{false};
      case 'n':
        if (!literal("null")) return std::nullopt;
        return Value{nullptr};
      // Any other byte lands here too, and number() reports it as "expected a value".
      default: {
        double d;
        if (!number(d)) return std::nullopt;
        return Value{d};
      }
    }
  }

  std::optional<Value> object(int depth) {
    if (depth > kMaxDepth) {
      fail("nested too deeply");
      return std::nullopt;
    }
    ++i_;  // '{'
    auto obj = std::make_shared<Object>();
    skipSpace();
    if (peek() == '}') {
      ++i_;
      return Value{obj};
    }
    for (;;) {
      skipSpace();
      // Also reached after a comma, so {"a":1,} is refused here.
      if (peek() != '"') {
        fail("expected a quoted key");
        return std::nullopt;
      }
      std::string key;
      if (!string(key)) return std::nullopt;
      skipSpace();
      if (peek() != ':') {
        fail("expected ':' after a key");
        return std::nullopt;
      }
      ++i_;
      skipSpace();
      size_t at = i_;
      auto v = value(depth);
      if (!v) return std::nullopt;
      // emplace() leaves an existing member alone and reports false. The cursor then goes back to
      // the second value's first byte, so that the error points there.
      if (!obj->emplace(std::move(key), std::move(*v)).second) {
        i_ = at;
        fail("duplicate key");
        return std::nullopt;
      }
      skipSpace();
      if (peek() == ',') {
        ++i_;
        continue;
      }
      if (peek() == '}') {
        ++i_;
        return Value{obj};
      }
      fail("expected ',' or '}' in an object");
      return std::nullopt;
    }
  }

  std::optional<Value> array(int depth) {
    if (depth > kMaxDepth) {
      fail("nested too deeply");
      return std::nullopt;
    }
    ++i_;  // '['
    auto arr = std::make_shared<Array>();
    skipSpace();
    if (peek() == ']') {
      ++i_;
      return Value{arr};
    }
    for (;;) {
      skipSpace();
      // After a comma a value must follow: in [1,] the ']' starts none and fails.
      auto v = value(depth);
      if (!v) return std::nullopt;
      arr->push_back(std::move(*v));
      skipSpace();
      if (peek() == ',') {
        ++i_;
        continue;
      }
      if (peek() == ']') {
        ++i_;
        return Value{arr};
      }
      fail("expected ',' or ']' in an array");
      return std::nullopt;
    }
  }

  // Walks JSON's number grammar by hand before converting, because the library conversions accept
  // forms JSON forbids, such as "inf" or "1.". Only the bytes walked over are then converted.
  bool number(double& out) {
    size_t start = i_;
    auto digit = [&] { return more() && s_[i_] >= '0' && s_[i_] <= '9'; };
    if (peek() == '-') ++i_;
    if (!digit()) return fail("expected a value");
    if (peek() == '0') {
      ++i_;
      if (digit()) return fail("a number may not start with 0");
    } else {
      while (digit()) ++i_;
    }
    if (peek() == '.') {
      ++i_;
      if (!digit()) return fail("expected a digit after '.'");
      while (digit()) ++i_;
    }
    if (peek() == 'e' || peek() == 'E') {
      ++i_;
      if (peek() == '+' || peek() == '-') ++i_;
      if (!digit()) return fail("expected a digit in the exponent");
      while (digit()) ++i_;
    }
    auto [end, ec] = parseDouble(s_.data() + start, s_.data() + i_, out);
    // 1e999 ends here. Going back to the start makes the error name the number's first byte, not
    // the byte after it.
    if (ec == std::errc::result_out_of_range || !std::isfinite(out)) {
      i_ = start;
      return fail("number out of range");
    }
    if (ec != std::errc() || end != s_.data() + i_) {
      i_ = start;
      return fail("malformed number");
    }
    return true;
  }

  // Each digit shifts the earlier ones up by four bits, so 00e9 gives 0xE9. The cursor must
  // already be past the 'u'.
  bool hex4(uint32_t& out) {
    if (i_ + 4 > s_.size()) return fail("expected four hex digits after \\u");
    out = 0;
    for (int k = 0; k < 4; ++k) {
      char c = s_[i_++];
      out <<= 4;
      if (c >= '0' && c <= '9')
        out |= static_cast<uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f')
        out |= static_cast<uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        out |= static_cast<uint32_t>(c - 'A' + 10);
      else {
        // Steps back onto the offending character, which the read above had passed, for the error
        // position.
        --i_;
        return fail("expected four hex digits after \\u");
      }
    }
    return true;
  }

  // One UTF-8 sequence copied through; overlong forms, surrogates and bytes past
  // U+10FFFF are refused.
  bool utf8(std::string& out) {
    const size_t len = utf8::sequenceAt(s_, i_);
    if (len == 0) return fail("invalid UTF-8");
    out.append(s_, i_, len);
    i_ += len;
    return true;
  }

  // Expects the cursor on the opening quote and appends the unescaped text to out. After a failure
  // out may hold part of the string, so callers drop it.
  bool string(std::string& out) {
    ++i_;  // opening quote
    for (;;) {
      if (!more()) return fail("unterminated string");
      unsigned char c = static_cast<unsigned char>(s_[i_]);
      if (c == '"') {
        ++i_;
        return true;
      }
      if (c < 0x20) return fail("control character in a string");
      if (c >= 0x80) {
        if (!utf8(out)) return false;
        continue;
      }
      if (c != '\\') {
        out += static_cast<char>(c);
        ++i_;
        continue;
      }
      ++i_;
      if (!more()) return fail("unterminated string");
      char e = s_[i_++];
      switch (e) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          uint32_t cp;
          if (!hex4(cp)) return false;
          // A low half is valid only right after a high one, where the branch below consumes it;
          // one met here stands alone.
          if (cp >= 0xDC00 && cp <= 0xDFFF) return fail("lone low surrogate in \\u escape");
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (s_.compare(i_, 2, "\\u") != 0) return fail("high surrogate without its low half");
            i_ += 2;
            uint32_t lo;
            if (!hex4(lo)) return false;
            if (lo < 0xDC00 || lo > 0xDFFF) return fail("high surrogate without its low half");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
          }
          engine::utf8::append(out, cp);
          break;
        }
        default:
          --i_;
          return fail("unknown escape in a string");
      }
    }
  }

  const std::string& s_;
  size_t i_ = 0;
  std::string error_;
  size_t errorAt_ = 0;
};

void encodeTo(std::string& out, const Value& value, int depth) {
  // Writing null keeps the output valid and also ends the recursion if shared pointers form a
  // cycle.
  if (depth > kMaxDepth) {  // only hand-built values can be this deep
    out += "null";
    return;
  }
  std::visit(
      [&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::nullptr_t>) {
          out += "null";
        } else if constexpr (std::is_same_v<T, bool>) {
          out += x ? "true" : "false";
        } else if constexpr (std::is_same_v<T, double>) {
          out += num(x);
        } else if constexpr (std::is_same_v<T, std::string>) {
          out += str(x);
        } else if constexpr (std::is_same_v<T, std::shared_ptr<Array>>) {
          out += '[';
          // A null pointer encodes as an empty array, and below as an empty object.
          if (x) {
            bool first = true;
            for (const auto& item : *x) {
              if (!first) out += ',';
              first = false;
              encodeTo(out, item, depth + 1);
            }
          }
          out += ']';
        } else {
          out += '{';
          if (x) {
            bool first = true;
            for (const auto& [key, item] : *x) {
              if (!first) out += ',';
              first = false;
              out += str(key);
              out += ':';
              encodeTo(out, item, depth + 1);
            }
          }
          out += '}';
        }
      },
      value.v);
}

}  // namespace

// The pointer leads into the shared map: it holds only while that map lives and keeps the member.
const Value* Value::get(const std::string& key) const {
  auto* obj = std::get_if<std::shared_ptr<Object>>(&v);
  if (!obj || !*obj) return nullptr;
  auto it = (*obj)->find(key);
  return it == (*obj)->end() ? nullptr : &it->second;
}

// The error string is written only on failure; on success it keeps its old content.
std::optional<Value> parse(const std::string& text, std::string* error) {
  return Parser(text).run(error);
}

std::string encode(const Value& value) {
  std::string out;
  encodeTo(out, value, 0);
  return out;
}

void appendEscaped(std::string& out, char ch) {
  static const char* hex = "0123456789abcdef";
  // Without the cast, bytes from 0x80 up could be negative where char is signed, pass the test for
  // control characters and index hex out of bounds.
  const auto c = static_cast<unsigned char>(ch);
  switch (c) {
    case '"':
      out += "\\\"";
      break;
    case '\\':
      out += "\\\\";
      break;
    case '\b':
      out += "\\b";
      break;
    case '\f':
      out += "\\f";
      break;
    case '\n':
      out += "\\n";
      break;
    case '\r':
      out += "\\r";
      break;
    case '\t':
      out += "\\t";
      break;
    default:
      if (c < 0x20 || c == 0x7F) {
        out += "\\u00";
        out += hex[c >> 4];
        out += hex[c & 0xF];
      } else {
        out += ch;
      }
  }
}

std::string str(const std::string& s) {
  std::string out;
  out.reserve(s.size() + 2);
  out += '"';
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80) {
      // Text from files and the system may carry broken UTF-8; the line must stay valid.
      const size_t len = utf8::sequenceAt(s, i);
      if (len == 0) {
        // U+FFFD stands in for one bad byte. Moving on by just one lets a valid sequence right
        // after it survive.
        out += "\xEF\xBF\xBD";
        ++i;
      } else {
        out.append(s, i, len);
        i += len;
      }
      continue;
    }
    appendEscaped(out, s[i]);
    ++i;
  }
  out += '"';
  return out;
}

std::string num(double d) {
  // JSON has no way to write infinity or NaN.
  if (!std::isfinite(d)) return "null";
  if (d == 0) return "0";  // also -0
  char buf[64];
  // Below 2^53 a whole double converts to int64_t exactly, and the range test comes before the
  // cast, which would be undefined for huge values. Without this branch 1000000 would come out as
  // 1e+06.
  if (std::fabs(d) < 9007199254740992.0 && d == std::trunc(d)) {
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<int64_t>(d));
    return std::string(buf, end);
  }
  return shortestDouble(d, buf, sizeof buf);
}

}  // namespace engine::json
