/*
 * Reads and writes UTF-8. The strict checks on one sequence sit in sequenceAt, and decode steps
 * through a string with it, so both agree on what counts as broken. The reverse, append, checks
 * nothing and relies on its caller for a valid code point.
 */
#include "engine/core/utf8.hpp"

namespace engine::utf8 {

size_t sequenceAt(std::string_view s, size_t i, uint32_t* codePoint) {
  if (i >= s.size()) return 0;
  unsigned char c = static_cast<unsigned char>(s[i]);
  // C0 and C1 could only begin overlong forms and F5 upwards would pass U+10FFFF, so they get 0,
  // as a stray continuation byte does.
  size_t len = c < 0x80                ? 1
               : c >= 0xC2 && c < 0xE0 ? 2
               : c >= 0xE0 && c < 0xF0 ? 3
               : c >= 0xF0 && c < 0xF5 ? 4
                                       : 0;
  if (len == 0 || i + len > s.size()) return 0;
  uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
  for (size_t k = 1; k < len; ++k) {
    unsigned char d = static_cast<unsigned char>(s[i + k]);
    if ((d & 0xC0) != 0x80) return 0;
    // E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (d & 0x3F);
  }
  // The shortest form only: E0 80 80 and F0 80 80 80 are not U+0000.
  static constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kLeast[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
  if (codePoint) *codePoint = cp;
  return len;
}

std::vector<uint32_t> decode(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    uint32_t cp = 0;
    const size_t len = sequenceAt(s, i, &cp);
    if (len == 0) {
      out.push_back(0xFFFD);
      // One byte only, so that a good character right after a broken byte is still read.
      ++i;
    } else {
      out.push_back(cp);
      i += len;
    }
  }
  return out;
}

void append(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace engine::utf8
