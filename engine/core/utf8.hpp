// UTF-8 to code points and back. Broken sequences (overlong forms, surrogates, past
// U+10FFFF, cut short) decode as U+FFFD, one a byte.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine::utf8 {

std::vector<uint32_t> decode(const std::string& s);
void append(std::string& out, uint32_t codePoint);

}  // namespace engine::utf8
