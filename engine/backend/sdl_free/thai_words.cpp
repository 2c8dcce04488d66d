/*
 * Finds word starts in mixed text by cutting out each unbroken run of Thai letters, handing it to
 * libthai and shifting the positions it returns from the run's start to the whole text's. One
 * breaker is made on first use and shared by later calls; its lock is held just for the search, as
 * the buffers belong to the call.
 */
#include "engine/backend/sdl_free/thai_words.hpp"

#include <thai/thbrk.h>
#include <thai/thwbrk.h>

#include <memory>
#include <mutex>

#include "engine/core/line_breaker.hpp"
#include "engine/core/log.hpp"

namespace engine {
namespace {

struct Dictionary {
  std::mutex lock;  // a ThBrk keeps state while it searches
  std::unique_ptr<ThBrk, decltype(&th_brk_delete)> brk{nullptr, th_brk_delete};
};

// Loaded once, on the first Thai text: the dictionary is about a megabyte.
Dictionary& dictionary() {
  static Dictionary d;
  static std::once_flag once;
  std::call_once(once, [] {
    d.brk.reset(th_brk_new(nullptr));
    if (!d.brk)
      log::warn("text: libthai's dictionary did not load; Thai lines break only at spaces");
  });
  return d;
}

}  // namespace

std::vector<size_t> thaiWordStarts(std::span<const uint32_t> text) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < text.size();) {
    if (!isThai(text[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && isThai(text[end])) ++end;
    Dictionary& d = dictionary();
    if (!d.brk) return {};
    std::vector<thwchar_t> run(text.begin() + static_cast<std::ptrdiff_t>(i),
                               text.begin() + static_cast<std::ptrdiff_t>(end));
    // libthai reads up to a zero, which a run cut from the middle of the text lacks.
    run.push_back(0);
    std::vector<int> pos(run.size());
    int found = 0;
    {
      std::lock_guard<std::mutex> g(d.lock);
      found = th_brk_wc_find_breaks(d.brk.get(), run.data(), pos.data(), pos.size());
    }
    // For a run at 5 to 8 (i = 5, end = 9), a break at 3 becomes index 8; breaks at 0 and 4 are
    // the run's edges and are dropped.
    for (int k = 0; k < found; ++k)
      if (pos[static_cast<size_t>(k)] > 0 &&
          static_cast<size_t>(pos[static_cast<size_t>(k)]) < end - i)
        starts.push_back(i + static_cast<size_t>(pos[static_cast<size_t>(k)]));
    i = end;
  }
  return starts;
}

}  // namespace engine
