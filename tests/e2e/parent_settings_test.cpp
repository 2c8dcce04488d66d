// The grown-ups' settings remembered across runs where a player's game keeps them: in the
// settings file of the real window's game, and in the page's storage across a reload in
// the browser.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/e2e/tilly_process.hpp"

namespace tilly::testing {
namespace {

namespace fs = std::filesystem;
using engine::json::Value;

bool inBrowser() {
  const char* program = std::getenv("TILLY_E2E_PROGRAM");
  return program && *program;
}

const Value* findNamed(const Value& node, const std::string& name, const std::string& key = "") {
  if (const Value* fields = node.get("fields"))
    if (text(*fields, "name") == name && (key.empty() || text(*fields, "key") == key)) return &node;
  for (const auto& child : *std::get<std::shared_ptr<engine::json::Array>>(node.get("children")->v))
    if (const Value* found = findNamed(child, name, key)) return found;
  return nullptr;
}

struct Game {
  TillyProcess tilly;
  explicit Game(const std::vector<std::string>& args, const std::vector<std::string>& env)
      : tilly(args, env) {}
  void advance(int ms) { tilly.command(R"({"cmd":"advance","ms":)" + std::to_string(ms) + "}"); }
  void tap(double x, double y) {
    for (const char* phase : {"began", "ended"})
      tilly.command(std::string(R"({"cmd":"touch","phase":")") + phase + R"(","x":)" +
                    std::to_string(x) + R"(,"y":)" + std::to_string(y) + "}");
  }
  // Waits (in game time) for the object of that name (and key), and taps it.
  bool tapNamed(const std::string& name, const std::string& key = "") {
    for (int waited = 0; waited <= 20000; waited += 250) {
      auto tree = tilly.command(R"({"cmd":"tree"})");
      if (const Value* n = findNamed(*tree.reply.get("root"), name, key)) {
        if (std::get<bool>(n->get("touch")->v) || !key.empty()) {
          tap(number(*n, "x"), number(*n, "y"));
          return true;
        }
      }
      advance(250);
    }
    return false;
  }
  std::string settings() {
    auto state = tilly.command(R"({"cmd":"state"})");
    return engine::json::encode(*state.reply.get("settings"));
  }
  // From the start to the settings page, through the promotion card's corner.
  void openSettings() {
    ASSERT_TRUE(tapNamed("infoscreenbutton"));
    advance(100);
    tap(440, 20);
    advance(2500);
    ASSERT_TRUE(tapNamed("settingsbutton"));
    advance(800);
    answerTheGate();
    advance(300);
  }
  // Keys in the sum's answer, as a grown-up would.
  void answerTheGate() {
    auto tree = tilly.command(R"({"cmd":"tree"})");
    const Value* gate = findNamed(*tree.reply.get("root"), "parentgate");
    ASSERT_NE(gate, nullptr) << "the page is behind the gate";
    const std::string answer = std::to_string(int(number(*gate->get("fields"), "answer")));
    for (char digit : answer) {
      const Value* key = findDigit(*tree.reply.get("root"), digit - '0');
      ASSERT_NE(key, nullptr) << digit;
      tap(number(*key, "x"), number(*key, "y"));
      advance(100);
    }
  }
  static const Value* findDigit(const Value& node, int digit) {
    if (const Value* fields = node.get("fields"))
      if (fields->get("digit") && int(number(*fields, "digit")) == digit) return &node;
    for (const auto& child :
         *std::get<std::shared_ptr<engine::json::Array>>(node.get("children")->v))
      if (const Value* found = findDigit(child, digit)) return found;
    return nullptr;
  }
  // Turned pieces off, 9 pieces, no rate prompt, no promotion.
  void choose() {
    for (const char* key : {"rotation", "pieces", "rateprompt", "promotion"})
      ASSERT_TRUE(tapNamed("setting", key)) << key;
  }
};

// As the test's JSON writes it back: keys in order.
const char* kChosen =
    R"({"pieces":9,"promotion":false,"rateprompt":false,"rotation":false,"sound":true})";

TEST(ParentSettings, TheRealWindowsGameKeepsThemInItsSettingsFile) {
  if (inBrowser()) GTEST_SKIP() << "the browser keeps them in its storage (the test below)";
  char pattern[] = "/tmp/tilly-settings-XXXXXX";
  const std::string config = mkdtemp(pattern);
  // The window's GL driver keeps memory for good that LeakSanitizer would report at exit
  // (in libraries it loads and unloads, which no suppression can name), as in the other
  // window tests; the game's own code runs under the leak check in the headless tests.
  std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
  asan += (asan.empty() ? "" : ":") + std::string("detect_leaks=0");
  const std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                        "XDG_CONFIG_HOME=" + config, "XDG_DATA_HOME=" + config,
                                        "ASAN_OPTIONS=" + asan};
  const std::vector<std::string> args = {"--automation", "--window", "--seed", "3", "--quiet"};
  {
    Game first(args, env);
    first.openSettings();
    first.choose();
    EXPECT_EQ(first.settings(), kChosen);
    first.tilly.command(R"({"cmd":"quit"})");
    EXPECT_EQ(first.tilly.wait(), 0);
  }
  std::ifstream in(config + "/tilly/settings");
  std::stringstream kept;
  kept << in.rdbuf();
  for (const char* line : {"rotation=off\n", "pieces=9\n", "rateprompt=off\n", "promotion=off\n"})
    EXPECT_NE(kept.str().find(line), std::string::npos) << kept.str();
  {
    Game next(args, env);
    next.advance(100);
    EXPECT_EQ(next.settings(), kChosen);
    next.tilly.command(R"({"cmd":"quit"})");
    EXPECT_EQ(next.tilly.wait(), 0);
  }
  fs::remove_all(config);
}

TEST(ParentSettings, TheBrowserKeepsThemAcrossAReload) {
  if (!inBrowser())
    GTEST_SKIP() << "the browser journeys run with TILLY_E2E_PROGRAM (scripts/test sets it)";
  Game page({"--automation", "--seed", "3", "--quiet", "--keep-settings"}, {});
  page.openSettings();
  page.choose();
  EXPECT_EQ(page.settings(), kChosen);
  auto reloaded = page.tilly.command(R"({"cmd":"reload"})");
  ASSERT_TRUE(reloaded.complete);
  page.advance(100);
  EXPECT_EQ(page.settings(), kChosen);
  page.tilly.command(R"({"cmd":"quit"})");
  EXPECT_EQ(page.tilly.wait(), 0);
}

}  // namespace
}  // namespace tilly::testing
