/*
 * Turns the program's arguments into a CommandLine, or into one line saying what is wrong with
 * them. A single table describes the options: parseCommandLine() looks each argument up there and
 * lets the entry check and store its value, and helpText() prints the same table. Checks on single
 * values sit in the small parsers above the table. Rules between options run only after the last
 * argument is read, so the order in which options are typed does not matter to them.
 */
#include "program/command_line.hpp"

#include <charconv>
#include <functional>

namespace program {

using namespace engine;

namespace {

// Each of these upper limits fits an int, which the casts after parseUint() rely on.
constexpr int kMaxMonkey = 10'000'000;
constexpr int kMinScreen = 64, kMaxScreen = 16384;
// Counted in bytes. The error text of --os-version spells out 256 by hand, so the two must change
// together.
constexpr size_t kMaxText = 256;

// Takes plain decimal digits only: a sign, a space or an empty string is refused. Twenty digits is
// the length of the largest uint64_t; a number of that length can still overflow, which
// from_chars() reports through `ec`. Leading zeros are fine, "007" being 7. `out` may already be
// overwritten when the result is false, as with a number above `max`, so callers must not use it
// then.
bool parseUint(const std::string& s, uint64_t max, uint64_t& out) {
  if (s.empty() || s.size() > 20) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && out <= max;
}

// Refuses only the ASCII control characters; bytes from 0x80 up pass, so folder names in UTF-8
// work. An empty string passes too, which is why callers test for that themselves.
bool printable(const std::string& s) {
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

// "HH:MM" or "H:MM", 00:00 to 23:59.
std::optional<LocalTime> parseClock(const std::string& s) {
  auto colon = s.find(':');
  // One or two characters before the colon and exactly two after it. "7:05" has its colon at 1 and
  // 4 - 1 - 1 = 2 characters behind it, giving 7 and 5; "7:5" and ":05" fail here, and "24:00"
  // fails below on the hour.
  if (colon == std::string::npos || colon == 0 || colon > 2 || s.size() - colon - 1 != 2)
    return std::nullopt;
  uint64_t h, m;
  if (!parseUint(s.substr(0, colon), 23, h) || !parseUint(s.substr(colon + 1), 59, m))
    return std::nullopt;
  return LocalTime{static_cast<int>(h), static_cast<int>(m)};
}

// A language tag: letters, then parts of letters and digits joined by '-' ("de", "de-AT",
// "zh-Hans-CN"). Underscores are refused so that the tag reads as the game reports it.
bool languageTag(const std::string& s) {
  if (s.empty() || s.size() > 35) return false;
  size_t part = 0;
  bool first = true;
  // Runs one step past the last character so that the end of the string closes the last part just
  // as a '-' does; the test for the end comes first, so s[i] is not read there.
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == '-') {
      // A part has 1 to 8 characters, the first at least 2. "de-AT" closes parts of 2 and 2 and
      // passes; "d" is too short, and "de-" ends in an empty part.
      if (part == 0 || part > 8 || (first && part < 2)) return false;
      part = 0;
      first = false;
      continue;
    }
    char c = s[i];
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    bool digit = c >= '0' && c <= '9';
    // Digits count only after the first part: "es-419" passes, "4s" does not.
    if (!letter && !(digit && !first)) return false;
    ++part;
  }
  return true;
}

bool screenSize(const std::string& s, int& w, int& h) {
  auto x = s.find('x');
  if (x == std::string::npos) return false;
  uint64_t a, b;
  // Splits at the first 'x'. In "960x640x2" the second half is "640x2", which is no number, and in
  // "960x" it is empty; both are refused. w and h are set only when both sides pass.
  if (!parseUint(s.substr(0, x), kMaxScreen, a) || !parseUint(s.substr(x + 1), kMaxScreen, b))
    return false;
  if (a < kMinScreen || b < kMinScreen) return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

// The two words must match exactly; with anything else `out` keeps its value.
bool okFail(const std::string& s, bool& out) {
  if (s == "ok")
    out = true;
  else if (s == "fail")
    out = false;
  else
    return false;
  return true;
}

struct Option {
  const char* name;
  // The text does two jobs: it is the placeholder in the help, and its presence makes the parser
  // fetch a value. For a flag, apply() gets an empty string.
  const char* value;  // nullptr: a flag without a value
  const char* help;
  // Stores the value; returns an error text ("" when fine).
  std::function<std::string(CommandLine&, const std::string&)> apply;
};

// Built on the first call and kept for the rest of the run, so pointers to its entries stay valid.
// The order here is the order in the help.
const std::vector<Option>& options() {
  static const std::vector<Option> table = {
      {"--headless", nullptr, "run without a window (with --automation or --monkey)",
       [](CommandLine& c, const std::string&) {
         c.headless = true;
         return std::string();
       }},
      {"--automation", nullptr,
       "read JSON commands on standard input, write replies and events on standard output",
       [](CommandLine& c, const std::string&) {
         c.automation = true;
         return std::string();
       }},
      {"--window", nullptr,
       "with --automation: drive the real window (its time moves only with \"advance\")",
       [](CommandLine& c, const std::string&) {
         c.window = true;
         return std::string();
       }},
      {"--monkey", "N", "play N random gestures headless and report any fault",
       [](CommandLine& c, const std::string& v) {
         uint64_t n;
         // 0 is refused because a monkey count of 0 is how the checks in parseCommandLine()
         // recognise that no monkey run was asked for.
         if (!parseUint(v, kMaxMonkey, n) || n == 0)
           return "--monkey wants a count from 1 to " + std::to_string(kMaxMonkey) + ", not '" + v +
                  "'";
         c.monkey = static_cast<int>(n);
         return std::string();
       }},
      {"--seed", "N", "seed of the random numbers (default: from the clock)",
       [](CommandLine& c, const std::string& v) {
         uint64_t n;
         // With the type's own maximum as the limit, only overflow can make a string of digits
         // fail: 18446744073709551615 is taken, one more is not.
         if (!parseUint(v, UINT64_MAX, n))
           return "--seed wants a whole number from 0 to " + std::to_string(UINT64_MAX) +
                  ", not '" + v + "'";
         c.seed = n;
         return std::string();
       }},
      {"--lang", "CODE", "interface language instead of the locale's (de, pt-BR, ...)",
       [](CommandLine& c, const std::string& v) {
         if (!languageTag(v))
           return "--lang wants a language code such as de or pt-BR, not '" + v + "'";
         c.language = v;
         return std::string();
       }},
      {"--clock", "HH:MM", "local time of day the game sees",
       [](CommandLine& c, const std::string& v) {
         auto t = parseClock(v);
         if (!t) return "--clock wants a time from 00:00 to 23:59, not '" + v + "'";
         c.clock = t;
         return std::string();
       }},
      {"--os-version", "TEXT", "operating system version the game sees",
       [](CommandLine& c, const std::string& v) {
         if (v.empty() || v.size() > kMaxText || !printable(v))
           return std::string("--os-version wants a line of text up to 256 characters");
         c.osVersion = v;
         return std::string();
       }},
      {"--save-dir", "DIR", "folder for saved pictures (default: your pictures folder, in Tilly)",
       [](CommandLine& c, const std::string& v) {
         // Looks at the text alone; whether the folder exists is not tested here.
         if (v.empty() || !printable(v)) return std::string("--save-dir wants a folder");
         c.saveDir = v;
         return std::string();
       }},
      {"--data-dir", "DIR",
       "folder for the game's own photos and puzzles (default: tilly in your data folder)",
       [](CommandLine& c, const std::string& v) {
         if (v.empty() || !printable(v)) return std::string("--data-dir wants a folder");
         c.dataDir = v;
         return std::string();
       }},
      {"--photo", "FILE", "headless: a photo the file chooser picks (again for more)",
       [](CommandLine& c, const std::string& v) {
         if (v.empty() || !printable(v)) return std::string("--photo wants a file");
         c.photos.push_back(v);
         return std::string();
       }},
      {"--mail", "ok|fail", "whether the mail composer can be shown",
       [](CommandLine& c, const std::string& v) {
         return okFail(v, c.mailOk) ? std::string() : "--mail wants ok or fail, not '" + v + "'";
       }},
      {"--save", "ok|fail", "whether saving a picture works",
       [](CommandLine& c, const std::string& v) {
         return okFail(v, c.saveOk) ? std::string() : "--save wants ok or fail, not '" + v + "'";
       }},
      {"--open", "ok|fail", "whether the address opener works",
       [](CommandLine& c, const std::string& v) {
         return okFail(v, c.openOk) ? std::string() : "--open wants ok or fail, not '" + v + "'";
       }},
      {"--screen", "WxH", "screen size in device pixels (default 960x640)",
       [](CommandLine& c, const std::string& v) {
         int w, h;
         if (!screenSize(v, w, h))
           return "--screen wants WIDTHxHEIGHT, each from " + std::to_string(kMinScreen) + " to " +
                  std::to_string(kMaxScreen) + ", not '" + v + "'";
         c.screenWidth = w;
         c.screenHeight = h;
         return std::string();
       }},
      {"--fullscreen", nullptr, "start in full screen (F11 toggles it)",
       [](CommandLine& c, const std::string&) {
         c.fullscreen = true;
         return std::string();
       }},
      {"--kiosk", nullptr, "full screen that only a grown-up can leave, through the parents' gate",
       [](CommandLine& c, const std::string&) {
         c.kiosk = true;
         return std::string();
       }},
      {"--mute", nullptr, "start without sound for this run (the sound switch is not changed)",
       [](CommandLine& c, const std::string&) {
         c.mute = true;
         return std::string();
       }},
      {"--no-parent-gate", nullptr,
       "links and mail go out at once, without the parents' gate, for this run",
       [](CommandLine& c, const std::string&) {
         c.noParentGate = true;
         return std::string();
       }},
      {"--assets", "DIR", "folder of the game's pictures and sounds",
       [](CommandLine& c, const std::string& v) {
         if (v.empty() || !printable(v)) return std::string("--assets wants a folder");
         c.assets = v;
         return std::string();
       }},
      {"--quiet", nullptr, "no diagnostics on standard error",
       [](CommandLine& c, const std::string&) {
         c.quiet = true;
         return std::string();
       }},
      {"--verbose", nullptr, "more diagnostics on standard error (window events, seed)",
       [](CommandLine& c, const std::string&) {
         c.verbose = true;
         return std::string();
       }},
      {"--version", nullptr, "print the version and stop",
       [](CommandLine& c, const std::string&) {
         c.version = true;
         return std::string();
       }},
      {"--help", nullptr, "print this list and stop",
       [](CommandLine& c, const std::string&) {
         c.help = true;
         return std::string();
       }},
  };
  return table;
}

// Printable form of an argument for an error line.
std::string shown(const std::string& arg) {
  std::string out;
  // Walks the bytes as unsigned: where char is signed, every byte of a non-ASCII letter would be
  // negative, count as below 0x20 and turn into '?'.
  for (unsigned char c : arg.substr(0, 64))
    out += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
  if (arg.size() > 64) out += "...";
  return out;
}

}  // namespace

// Reads the arguments from left to right and stops at the first error. What comes back is either a
// CommandLine whose options fit together or a Failure with one printable line.
Result<CommandLine> parseCommandLine(const std::vector<std::string>& args) {
  CommandLine c;
  std::vector<std::string> seen;
  // The line goes to a terminal: the values it quotes must not carry control characters.
  auto error = [](std::string why) {
    for (char& ch : why)
      if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) ch = '?';
    return Result<CommandLine>(Failure{std::move(why) + " (see --help)"});
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string name = arg, value;
    bool inlineValue = false;
    // Only an argument that starts with "--" is split, and at its first '=', so "--save-dir=a=b"
    // gives the value "a=b". A plain "a=b" stays whole and is reported as unexpected.
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      inlineValue = true;
    }
    // Folded into the long name before the lookup, so the table needs no entry for the short form.
    if (name == "-h") name = "--help";
    const Option* opt = nullptr;
    for (const auto& o : options())
      if (name == o.name) opt = &o;
    if (!opt) {
      // rfind with position 0 tests only the start of the argument: a leading '-' makes it an
      // unknown option, anything else a stray word.
      if (arg.rfind("-", 0) != 0) return error("unexpected argument '" + shown(arg) + "'");
      return error("unknown option '" + shown(name) + "'");
    }
    for (const auto& s : seen)
      if (s == name) return error(name + " given twice");
    seen.push_back(name);
    if (opt->value) {
      if (!inlineValue) {
        if (i + 1 >= args.size()) return error(name + " wants a value (" + opt->value + ")");
        // The next argument is taken whatever it looks like, and ++i keeps the loop from reading
        // it as an option. "--lang --mute" thus offers "--mute" as the language, which
        // languageTag() refuses. An inline "--lang=" counts as a value too, an empty one.
        value = args[++i];
      }
    } else if (inlineValue) {
      return error(name + " takes no value");
    }
    if (auto why = opt->apply(c, value); !why.empty()) return error(why);
  }
  // Comes before the rules on pairs, so "--help --window" still prints the help. A wrong argument
  // anywhere has already ended the loop with an error.
  if (c.help || c.version) return c;
  if (c.quiet && c.verbose) return error("--quiet and --verbose cannot go together");
  if (c.automation && c.monkey) return error("--automation and --monkey cannot go together");
  if (c.window && !c.automation) return error("--window goes with --automation");
  if (c.window && c.headless) return error("--window and --headless cannot go together");
  // Makes runs without a window headless even if --headless was not typed. It must stay below the
  // --window checks, which need the flag as typed, and above the checks that follow: this is how
  // "--monkey 5 --fullscreen" gets refused.
  if ((c.automation && !c.window) || c.monkey) c.headless = true;
  if (c.headless && !c.automation && !c.monkey)
    return error("--headless needs --automation or --monkey N");
  if (c.headless && c.fullscreen)
    return error("--fullscreen needs a window; it cannot go with --headless");
  if (c.headless && c.kiosk) return error("--kiosk needs a window; it cannot go with --headless");
  return c;
}

std::string helpText(const std::string& program) {
  std::string out = "Usage: " + program +
                    " [options]\n\n"
                    "A picture-puzzle and colouring game for small children.\n\nOptions:\n";
  for (const auto& o : options()) {
    std::string left = std::string("  ") + o.name + (o.value ? std::string(" ") + o.value : "");
    // Help texts start at column 24: "  --monkey N" has 12 characters and gets 12 spaces. A left
    // side of 24 or more would leave no gap, so it gets two spaces instead and its help starts
    // further right.
    if (left.size() < 24)
      left.resize(24, ' ');
    else
      left += "  ";
    out += left + o.help + "\n";
  }
  out +=
      "\nExit status: 0 when all went well, 1 when a picture or sound is missing or no\n"
      "display can be opened, 2 when the command line is wrong.\n";
  return out;
}

}  // namespace program
