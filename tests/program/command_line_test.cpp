// The command line: every option parses to what it asks for, and every mistake is refused
// with one clear line.
#include "program/command_line.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace program {
namespace {

using namespace engine;

// Splits at white space only and knows no quotes. An argument that contains a space must be given
// to parseCommandLine as a list instead.
std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

TEST(CommandLine, NothingGivenMeansTheWindowWithDefaults) {
  auto r = parseCommandLine({});
  ASSERT_TRUE(r) << r.why();
  const CommandLine& c = *r;
  EXPECT_FALSE(c.headless);
  // These are optional values, and empty means not given. That keeps a missing seed apart from a
  // seed of 0.
  EXPECT_FALSE(c.seed);
  EXPECT_FALSE(c.language);
  EXPECT_FALSE(c.screenWidth);
  // Mail, saving and opening succeed unless an option says that they should fail.
  EXPECT_TRUE(c.mailOk && c.saveOk && c.openOk);
}

TEST(CommandLine, EveryOptionTakesItsValue) {
  // The line mixes both ways to give a value, as the next word and after an equals sign, because
  // the parser must take either.
  auto r =
      parseCommandLine(words("--headless --automation --seed 18446744073709551615 --lang pt-BR "
                             "--clock 7:05 --os-version=iOS "
                             "--save-dir /tmp/p --mail fail --save=fail --open fail --screen "
                             "1280x800 --assets /a --verbose"));
  ASSERT_TRUE(r) << r.why();
  const CommandLine& c = *r;
  EXPECT_TRUE(c.headless && c.automation && c.verbose);
  // The largest seed that fits in 64 bits; one more is among the mistakes refused below.
  EXPECT_EQ(c.seed, UINT64_MAX);
  EXPECT_EQ(c.language, "pt-BR");
  ASSERT_TRUE(c.clock);
  // The hour may have a single digit, but the minute needs two: 7:05 is accepted here and 1:5 is
  // refused below.
  EXPECT_EQ(c.clock->hour, 7);
  EXPECT_EQ(c.clock->minute, 5);
  EXPECT_EQ(c.osVersion, "iOS");
  EXPECT_EQ(c.saveDir, "/tmp/p");
  // True only if all three have been switched to failing.
  EXPECT_FALSE(c.mailOk || c.saveOk || c.openOk);
  EXPECT_EQ(c.screenWidth, 1280);
  EXPECT_EQ(c.screenHeight, 800);
  EXPECT_EQ(c.assets, "/a");

  // Given as a list because words() would break the system's name at its spaces.
  auto values = parseCommandLine(
      {"--os-version", "Debian GNU/Linux 12 (bookworm)", "--fullscreen", "--quiet"});
  ASSERT_TRUE(values) << values.why();
  EXPECT_EQ(values->osVersion, "Debian GNU/Linux 12 (bookworm)");
  EXPECT_TRUE(values->fullscreen && values->quiet);

  // Accepted without any headless option, since kiosk mode needs a window.
  auto parents = parseCommandLine(words("--kiosk --mute --no-parent-gate"));
  ASSERT_TRUE(parents) << parents.why();
  EXPECT_TRUE(parents->kiosk && parents->mute && parents->noParentGate);
}

TEST(CommandLine, AutomationAndMonkeyRunHeadless) {
  // Either option alone is enough to turn headless on; the last line shows that naming it as well
  // does no harm.
  for (const char* line : {"--automation", "--monkey 50 --seed 3", "--headless --monkey 1"}) {
    auto r = parseCommandLine(words(line));
    ASSERT_TRUE(r) << line << ": " << r.why();
    EXPECT_TRUE(r->headless) << line;
  }
  EXPECT_EQ(parseCommandLine(words("--monkey 50"))->monkey, 50);
}

TEST(CommandLine, HelpAndVersionWinOverEverythingElse) {
  EXPECT_TRUE(parseCommandLine(words("--help"))->help);
  EXPECT_TRUE(parseCommandLine(words("-h"))->help);
  // On its own, --headless is refused for lacking --automation or --monkey, so this passes only if
  // the version request is honoured before that check.
  EXPECT_TRUE(parseCommandLine(words("--headless --version"))->version);
}

TEST(CommandLine, MistakesAreRefusedWithAClearLine) {
  // Each line is paired with a part of the message it must give. Several values sit just past a
  // limit: 18446744073709551616 is one above the largest seed, 24:00 and 12:60 are one past the
  // last hour and minute, and --monkey 0 is one below the smallest count. The later entries are
  // options that are valid alone but not in that combination.
  const std::pair<const char*, const char*> cases[] = {
      {"--bogus", "unknown option '--bogus'"},
      {"-x", "unknown option '-x'"},
      {"stray", "unexpected argument 'stray'"},
      {"--seed", "--seed wants a value"},
      {"--seed -1", "--seed wants a whole number"},
      {"--seed 1.5", "--seed wants a whole number"},
      {"--seed 18446744073709551616", "--seed wants a whole number"},
      {"--seed 1 --seed 2", "--seed given twice"},
      {"--monkey 0", "--monkey wants a count"},
      {"--monkey 99999999999", "--monkey wants a count"},
      {"--lang de_AT", "--lang wants a language code"},
      {"--lang d", "--lang wants a language code"},
      {"--lang 12", "--lang wants a language code"},
      {"--clock 24:00", "--clock wants a time"},
      {"--clock 12:60", "--clock wants a time"},
      {"--clock 1200", "--clock wants a time"},
      {"--clock 1:5", "--clock wants a time"},
      {"--mail maybe", "--mail wants ok or fail"},
      {"--save OK", "--save wants ok or fail"},
      {"--open", "--open wants a value"},
      {"--screen 960", "--screen wants WIDTHxHEIGHT"},
      {"--screen 10x10", "--screen wants WIDTHxHEIGHT"},
      {"--screen 960x640x2", "--screen wants WIDTHxHEIGHT"},
      {"--screen 99999x640", "--screen wants WIDTHxHEIGHT"},
      {"--fullscreen=yes", "--fullscreen takes no value"},
      {"--quiet --verbose", "cannot go together"},
      {"--automation --monkey 3", "cannot go together"},
      {"--headless", "--headless needs --automation or --monkey"},
      {"--automation --fullscreen", "--fullscreen needs a window"},
      {"--monkey 5 --kiosk", "--kiosk needs a window"},
      {"--window", "--window goes with --automation"},
      {"--headless --automation --window", "cannot go together"},
      {"--save-dir=", "--save-dir wants a folder"},
  };
  for (const auto& [line, message] : cases) {
    auto r = parseCommandLine(words(line));
    EXPECT_FALSE(r) << line;
    // Only a part has to match, so a message may say more than the table does, as long as it stays
    // on one line.
    EXPECT_NE(r.why().find(message), std::string::npos) << line << " -> " << r.why();
    EXPECT_EQ(r.why().find('\n'), std::string::npos) << r.why();
  }
  // Control characters in a bad argument are not echoed to the terminal.
  auto r = parseCommandLine({"--\x1b[2Jx"});
  // The argument holds an escape sequence that would clear a terminal if it were printed as it is.
  EXPECT_EQ(r.why().find('\x1b'), std::string::npos);
}

TEST(CommandLine, AutomationRunsHeadlessUnlessTheWindowIsAskedFor) {
  const struct {
    const char* line;
    bool headless;
  } cases[] = {{"--automation", true}, {"--automation --window", false}};
  for (const auto& c : cases) {
    auto r = parseCommandLine(words(c.line));
    ASSERT_TRUE(r) << c.line << ": " << r.why();
    EXPECT_TRUE(r->automation) << c.line;
    // --window is what keeps automation from turning headless on, so a script can drive the
    // visible game.
    EXPECT_EQ(r->headless, c.headless) << c.line;
  }
}

TEST(CommandLine, HelpListsEveryOption) {
  const std::string help = helpText("tilly");
  // The list is kept by hand, so a new option is only checked once it is added here. The
  // placeholders count too: the help must show "--monkey N", not just "--monkey".
  for (const char* option : {"--headless",        "--automation",   "--monkey N",
                             "--seed N",          "--lang CODE",    "--clock HH:MM",
                             "--os-version TEXT", "--save-dir DIR", "--mail ok|fail",
                             "--save ok|fail",    "--open ok|fail", "--screen WxH",
                             "--fullscreen",      "--kiosk",        "--mute",
                             "--no-parent-gate",  "--assets DIR",   "--quiet",
                             "--verbose",         "--version",      "--help",
                             "--window"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace program
