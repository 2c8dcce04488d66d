// The one-finger rule as the backends use it: raw pointer events in, the one touch out.
#include "engine/input/one_finger.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using Device = OneFinger::Device;
// Plays raw pointer events into the one-finger rule and checks the single touch that comes out.
// delivered sends an event with a pointer to feed and one without to cancel, then joins the
// results into one text in which a swallowed event leaves no trace. A pointer is known by its
// device and id together: kMouse and kFinger0 share the id 0 and must still count as two.
constexpr OneFinger::Pointer kMouse{Device::Mouse, 0};
constexpr OneFinger::Pointer kFinger0{Device::Finger,
                                      0};  // the same id as the mouse, another device
constexpr OneFinger::Pointer kFinger7{Device::Finger, 7};

struct Raw {
  Phase phase;  // Cancelled with no pointer: the window lost its focus
  std::optional<OneFinger::Pointer> pointer;
  float x;
};

// What comes out, as "began 1 moved 2 ...": the phase and the x of each delivered touch.
std::string delivered(const std::vector<Raw>& events) {
  // A new rule for each list, so no touch is carried over from one case to the next.
  OneFinger rule;
  std::string out;
  for (const auto& r : events) {
    // For cancel the event's own x is not passed on; the rule answers with the last place it
    // delivered, as in "cancelled 4" below, where the event says 0.
    auto t = r.pointer ? rule.feed(r.phase, *r.pointer, r.x, 0) : rule.cancel();
    if (t)
      out += std::string(out.empty() ? "" : " ") + phaseName(t->phase) + " " +
             std::to_string(int(t->x));
  }
  return out;
}

TEST(OneFinger, TheFirstPointerDownOwnsTheTouchUntilItIsLifted) {
  using enum Phase;
  // Pointers that must be ignored carry x 9, so one that slipped through would show up as a 9 in
  // the text.
  struct Case {
    const char* name;
    std::vector<Raw> events;
    const char* out;
  } cases[] = {
      {"a tap and a drag",
       {{Began, kMouse, 1}, {Moved, kMouse, 2}, {Ended, kMouse, 3}},
       "began 1 moved 2 ended 3"},
      {"a second finger goes down, moves and lifts: nothing",
       {{Began, kFinger7, 1},
        {Began, kFinger0, 9},
        {Moved, kFinger0, 9},
        {Ended, kFinger0, 9},
        {Moved, kFinger7, 2},
        {Ended, kFinger7, 3}},
       "began 1 moved 2 ended 3"},
      {"the mouse while a finger is down, with the same id",
       {{Began, kFinger0, 1},
        {Began, kMouse, 9},
        {Moved, kMouse, 9},
        {Ended, kMouse, 9},
        {Ended, kFinger0, 3}},
       "began 1 ended 3"},
      {"once lifted, another pointer may take the touch",
       {{Began, kMouse, 1}, {Ended, kMouse, 2}, {Began, kFinger7, 3}, {Ended, kFinger7, 4}},
       "began 1 ended 2 began 3 ended 4"},
      {"a down whose up was never seen is not a second touch",
       {{Began, kFinger7, 1}, {Began, kFinger7, 5}, {Ended, kFinger7, 6}},
       "began 1 ended 6"},
      {"the system cancels the followed pointer",
       {{Began, kFinger7, 1}, {Cancelled, kFinger7, 2}, {Began, kMouse, 3}},
       "began 1 cancelled 2 began 3"},
      {"a lost window cancels where the touch was last, once",
       {{Began, kMouse, 1},
        {Moved, kMouse, 4},
        {Cancelled, std::nullopt, 0},
        {Cancelled, std::nullopt, 0},
        {Ended, kMouse, 8}},
       "began 1 moved 4 cancelled 4"},
      {"moves and lifts with nothing down",
       {{Moved, kMouse, 1}, {Ended, kFinger7, 2}, {Cancelled, std::nullopt, 0}},
       ""},
  };
  for (const auto& c : cases) EXPECT_EQ(delivered(c.events), c.out) << c.name;
}

}  // namespace
}  // namespace engine
