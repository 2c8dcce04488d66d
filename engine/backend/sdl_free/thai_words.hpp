// Where words begin inside Thai, which is written without spaces between words: libthai's
// dictionary finds them, so that a line breaks between words rather than inside one.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// The indices of the letters that begin a word inside each run of Thai letters, in order
// (a run's first letter is not listed). Empty when the text has no Thai or the dictionary
// cannot be loaded.
std::vector<size_t> thaiWordStarts(std::span<const uint32_t> text);

}  // namespace engine
