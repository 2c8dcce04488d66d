// The browser build's offline copy and its updates: what a family sees after the first
// visit when the network is gone or a new release is on the server. Skipped without the
// browser.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/browser_page.hpp"

namespace tilly::testing {
namespace {

using engine::json::Value;

#define SKIP_OUTSIDE_THE_BROWSER() \
  if (!inBrowser())                \
  GTEST_SKIP() << "the browser journeys run with TILLY_E2E_PROGRAM (scripts/test sets it)"

std::string releaseOf(const Value& reply, const char* part) {
  const Value* r = reply.get("release");
  return r && r->get(part) ? std::to_string(int(number(*r, part))) : "1";
}

// A new release put on the server over `old`, then two starts of the game: each runs one
// release, whole, never a mix; the second runs the new one, and only its caches are left.
// Then it plays, and it is the new release that plays offline.
void releaseAndStartTwice(Browser& b, const std::string& old) {
  ASSERT_FALSE(old.empty());
  const std::string fresh = text(b.send(R"({"cmd":"release"})"), "version");
  ASSERT_NE(fresh, old);
  std::vector<std::string> seen;
  for (int start = 1; start <= 2; ++start) {
    const Value r = b.send(R"({"cmd":"reload"})");
    const std::string parts = releaseOf(r, "html") + releaseOf(r, "page") + releaseOf(r, "code");
    SCOPED_TRACE("start " + std::to_string(start) + ": " + text(r, "version") + " " + parts);
    EXPECT_TRUE(parts == "111" || parts == "222") << "one release at a time, never mixed";
    EXPECT_EQ(text(r, "version") == fresh, parts == "222") << "the files list is the scripts'";
    seen.push_back(text(r, "version"));
    if (start == 2) {
      ASSERT_TRUE(r.get("caches") && r.get("caches")->isArray());
      int pages = 0;
      for (const auto& c : *std::get<std::shared_ptr<engine::json::Array>>(r.get("caches")->v)) {
        const std::string name = std::get<std::string>(c.v);
        EXPECT_EQ(name.find(old), std::string::npos) << "the old release's cache stays: " << name;
        pages += name.find(" page ") != std::string::npos;
      }
      EXPECT_EQ(pages, 1);
    }
  }
  EXPECT_EQ(seen.back(), fresh) << "the new release runs at the second start";
  b.scene.clear();
  EXPECT_TRUE(b.waitFor("logoscreen", 5000));
  EXPECT_TRUE(flag(b.send(R"({"cmd":"offline"})"), "ok"));
  b.scene.clear();
  EXPECT_TRUE(b.waitFor("slidemenu", 20000));
  b.send(R"({"cmd":"quit"})");
  EXPECT_EQ(b.tilly.wait(), 0);
}

// The relay's server answers as a plain static server does (Last-Modified a month old, no
// Cache-Control, "not modified" to any copy of that date), the worst a host can do to an
// update: the new release runs, wholly, at the second start after it is on the server, and
// the old release's files are gone from the browser.
TEST(BrowserOffline, ANewReleaseOnAPlainServerRunsWithinTwoStarts) {
  SKIP_OUTSIDE_THE_BROWSER();
  Browser b({});
  ASSERT_TRUE(b.tilly.started());
  releaseAndStartTwice(b, text(b.send(R"({"cmd":"reload"})"), "version"));
}

// A school puts a new release on its server while a first visit's worker is making the
// offline copy: the worker read the old release's files list and gets the new release's
// page files. It keeps none of them, and no start runs a mix.
TEST(BrowserOffline, AReleasePutOnTheServerWhileTheCopyIsMadeIsNeverRunMixed) {
  SKIP_OUTSIDE_THE_BROWSER();
  Browser b({"--fault", "slow-copy=2000"});
  ASSERT_TRUE(b.tilly.started());
  const Value copying = b.send(R"({"cmd":"copying"})");
  ASSERT_TRUE(flag(copying, "ok"));
  releaseAndStartTwice(b, text(copying, "version"));
}

// A first visit in a small window, then the window made bigger and the network gone: the
// game starts with the twins it kept (softer, none missing), and once the server answers
// again it fetches the sharp ones, which take the place of the soft ones in the copy.
TEST(BrowserOffline, AfterAVisitAtASmallerSizeTheGameStartsOfflineAndSharpensLater) {
  SKIP_OUTSIDE_THE_BROWSER();
  Browser b({"--screen", "960x640"});
  ASSERT_TRUE(b.tilly.started());
  EXPECT_EQ(b.names(R"({"cmd":"served"})", "assets").count("hand@2x.png"), 1u);
  EXPECT_TRUE(flag(b.send(R"({"cmd":"resize","width":1920,"height":1080})"), "ok"));
  EXPECT_TRUE(flag(b.send(R"({"cmd":"offline"})"), "ok")) << "the page starts offline";
  b.scene.clear();
  ASSERT_TRUE(b.waitFor("slidemenu", 20000));
  EXPECT_TRUE(flag(b.send(R"({"cmd":"online"})"), "ok"));
  b.send(R"({"cmd":"advance","ms":2000})");
  b.tap({240, 160}, 1920, 1080, 1);
  for (int i = 0; i < 16 && b.scene.rfind("puzzle_", 0) != 0; ++i)
    b.send(R"({"cmd":"advance","ms":250})");
  EXPECT_EQ(b.scene.rfind("puzzle_", 0), 0u) << "a tap opened " << b.scene;

  std::set<std::string> kept;
  for (int waited = 0; waited < 40 && !kept.count("hand@4x.png"); ++waited) {
    usleep(500 * 1000);
    kept = b.names(R"({"cmd":"cached"})", "assets");
  }
  EXPECT_EQ(kept.count("hand@4x.png"), 1u) << "the sharp twin is fetched when it can be";
  for (int waited = 0; waited < 20 && kept.count("hand@2x.png"); ++waited) {
    usleep(500 * 1000);
    kept = b.names(R"({"cmd":"cached"})", "assets");
  }
  EXPECT_EQ(kept.count("hand@2x.png"), 0u) << "and the soft one goes from the copy";
  EXPECT_EQ(kept.count("hand.png"), 1u);
  b.send(R"({"cmd":"quit"})");
  EXPECT_EQ(b.tilly.wait(), 0);
}

}  // namespace
}  // namespace tilly::testing
