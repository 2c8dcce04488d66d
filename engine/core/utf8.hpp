// UTF-8 to code points and back. Broken sequences (overlong forms, surrogates, past
// U+10FFFF, cut short) decode as U+FFFD, one a byte.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

std::vector<uint32_t> decode(const std::string& s);
// The length (1 to 4) of the well-formed sequence at s[i], its code point in *codePoint;
// 0 when the bytes there are broken (see above) or i is past the end.
size_t sequenceAt(std::string_view s, size_t i, uint32_t* codePoint = nullptr);
void append(std::string& out, uint32_t codePoint);

}  // namespace engine::utf8
