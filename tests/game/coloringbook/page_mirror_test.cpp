// A page kept from its changes: whatever was painted, taken back, binned and given back,
// and however many hand-overs the worker skipped, the record it makes is the record of
// the marks the layer holds.
#include "game/coloringbook/page_mirror.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/paint_layer.hpp"
#include "game/coloringbook/history.hpp"
#include "game/coloringbook/page_record.hpp"

namespace tilly::testing {
namespace {

using colouring::encodePage;
using colouring::History;
using colouring::PageMirror;

// Each step of a play: s a stroke, f a fill (a stroke of another kind of mark), u an
// undo, c the bin, o the page opened again from the record of what it holds, r the page
// laid on again mark by mark (as when its picture could not be used).
struct Play {
  const char* name;
  const char* steps;
  size_t askEvery;  // the worker makes a record of every n-th hand-over only (and the last)
};

class Painted {
 public:
  void stroke(size_t marks, bool fill) {
    history.adding(*layer);
    for (size_t i = 0; i < marks; ++i) {
      const auto f = static_cast<float>(next_++);
      const engine::Colour c{static_cast<uint8_t>(next_), static_cast<uint8_t>(next_ * 3), 9, 255};
      if (fill || i % 2 == 0) {
        layer->addDot({f * 0.5f, f * 0.25f}, fill ? 1.5f : 22, c);
      } else {
        layer->addSegment({f, 2}, {f + 3, 7}, 22, c);
      }
    }
  }
  std::shared_ptr<engine::PaintLayer> layer = std::make_shared<engine::PaintLayer>();
  History history;

 private:
  size_t next_ = 1;
};

TEST(PageMirror, TheRecordIsAlwaysThatOfTheMarksHeld) {
  const Play plays[] = {
      {"strokes", "sss", 1},
      {"strokes and fills undone", "ssfsuusfu", 1},
      {"undone to the blank page and painted again", "ssuuss", 1},
      {"the bin taken back", "ssfcu", 1},
      {"painted after the bin, then all taken back", "sscssuuu", 1},
      {"the bin twice, taken back", "sscscuu", 1},
      {"the bin, painted over, then binned again and kept", "ssscsc", 1},
      {"hand-overs skipped", "ssfsuusfucuss", 3},
      {"only the last made", "sssucus", 100},
      {"opened again, then undone into it", "ssosuu", 1},
      {"laid on again after opening, then painted and undone", "ssrsuus", 2},
      {"opened again after the bin", "sscosu", 1},
  };
  for (const auto& play : plays) {
    SCOPED_TRACE(play.name);
    Painted p;
    auto mirror = std::make_shared<PageMirror>(nullptr);
    mirror->opened(*p.layer);
    size_t handed = 0;
    for (const char* at = play.steps; *at; ++at) {
      switch (*at) {
        case 's':
          p.stroke(37 + 11 * static_cast<size_t>(at - play.steps), false);
          break;
        case 'f':
          p.stroke(150, true);
          break;
        case 'u':
          p.history.undo(*p.layer);
          break;
        case 'c':
          p.history.clear(*p.layer);
          break;
        case 'o':
        case 'r': {
          // A new visit: the page opens from its record, with a history of its own.
          auto record = std::make_shared<const std::string>(encodePage(p.layer->marks()));
          Painted again;
          again.layer->append(colouring::decodePage(*record).marks);
          if (*at == 'r') {
            auto marks = again.layer->marks();
            again.layer->clear();
            for (size_t i = 0; i < marks.size(); i += 40)
              again.layer->append(
                  {marks.begin() + static_cast<std::ptrdiff_t>(i),
                   marks.begin() + static_cast<std::ptrdiff_t>(std::min(marks.size(), i + 40))});
          }
          p = std::move(again);
          mirror = std::make_shared<PageMirror>(record);
          mirror->opened(*p.layer);
          handed = 0;
          continue;
        }
      }
      const uint64_t n = mirror->hand(*p.layer);
      ++handed;
      if (handed % play.askEvery == 0 || at[1] == '\0') {
        const auto record = mirror->record(n);
        ASSERT_TRUE(record) << "after step " << (at - play.steps);
        EXPECT_EQ(*record, encodePage(p.layer->marks())) << "after step " << (at - play.steps);
      }
    }
  }
}

TEST(PageMirror, AHandOverOvertakenMakesNoRecord) {
  Painted p;
  PageMirror mirror(nullptr);
  mirror.opened(*p.layer);
  p.stroke(10, false);
  const uint64_t first = mirror.hand(*p.layer);
  p.stroke(10, false);
  const uint64_t second = mirror.hand(*p.layer);
  ASSERT_TRUE(mirror.record(second));
  EXPECT_FALSE(mirror.record(first));
}

}  // namespace
}  // namespace tilly::testing
