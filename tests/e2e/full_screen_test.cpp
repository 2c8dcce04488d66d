// Full screen on a real X server (Xvfb), with no window manager and with openbox: F11 on,
// off and on again, then Alt+Enter off; each time the X window itself has the size and
// place it should (xwininfo), not only SDL's idea of it.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/desktop_support.hpp"

namespace tilly::testing {
namespace {

// Prints "WxH+X+Y" of the game's window after each step, one a line.
const char* kScript = R"(
[ "$1" = openbox ] && { openbox & sleep 1; }
log=$(mktemp)
"$2" --seed 1 >"$log" 2>&1 &
game=$!
# The game's window, looked up afresh each time: SDL makes its window again when the GL
# renderer starts, so the first one found may be gone. A loaded machine, or a sanitizer
# build, can take many seconds to show it.
win() {
  for i in $(seq 150); do
    w=$(xdotool search --onlyvisible --name '^Tilly$' 2>/dev/null | tail -1)
    [ -n "$w" ] && xwininfo -id "$w" >/dev/null 2>&1 && return 0
    sleep 0.2
  done
  echo "no game window; the game said:"; cat "$log"; kill $game; rm -f "$log"; exit 1
}
geo() { win; xwininfo -id "$w" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{wd=$2} /Height:/{h=$2} END{print wd "x" h "+" x "+" y}'; }
win; sleep 2; geo
for k in F11 F11 F11 alt+Return; do win; xdotool key --window "$w" $k; sleep 1.5; geo; done
kill $game
rm -f "$log"
)";

TEST(FullScreen, GoesOnAndOffWithAndWithoutAWindowManager) {
  for (const char* p : {"Xvfb", "xdotool", "xwininfo", "openbox"})
    if (!onPath(p)) GTEST_SKIP() << p << " is not installed";
  for (const std::string wm : {"none", "openbox"}) {
    SCOPED_TRACE(wm);
    const Ran ran = runUnderXvfb("1920x1080x24", {"sh", "-c", kScript, "sh", wm, TILLY_BINARY});
    std::vector<std::string> g;
    std::istringstream lines(ran.out);
    for (std::string line; std::getline(lines, line);)
      if (line.find('x') != std::string::npos && line.find('+') != std::string::npos)
        g.push_back(line);
    ASSERT_EQ(g.size(), 5u) << ran.out;
    const std::string windowed = g[0];
    EXPECT_EQ(windowed.substr(0, 7), "960x640");
    EXPECT_EQ(g[1], "1920x1080+0+0");
    EXPECT_EQ(g[2], windowed);  // back at its size and place
    EXPECT_EQ(g[3], "1920x1080+0+0");
    EXPECT_EQ(g[4], windowed);
  }
}

}  // namespace
}  // namespace tilly::testing
