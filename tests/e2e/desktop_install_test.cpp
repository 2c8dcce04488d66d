// Tilly installed as a desktop program: `cmake --install` into a scratch prefix puts the
// program, its pictures and sounds, the menu entry, the icons, the AppStream file and the
// manual page where a desktop looks for them; the installed game finds its files wherever
// the prefix lies; the Debian package declares what the game needs.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/shared/asset_manifest.hpp"
#include "tests/e2e/desktop_support.hpp"

namespace tilly::testing {
namespace {

namespace fs = std::filesystem;

// Names the menu entry and the AppStream file, and is also the id written inside the latter, so
// all of these change together.
const std::string kAppId = "example.tilly_games.tilly";
// Each size listed must be installed as a PNG of exactly that many pixels on both sides.
const int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

// The install and the packaging both run from the directory that holds the built program.
fs::path buildDir() { return fs::path(TILLY_BINARY).parent_path(); }

// `mkdtemp` replaces the six X's in place, hence the writable `data()` of a local string.
// "install" gives `/tmp/tilly-install-` and six characters. The caller removes the directory.
fs::path scratchDir(const char* what) {
  std::string pattern = std::string("/tmp/tilly-") + what + "-XXXXXX";
  return mkdtemp(pattern.data());
}

// Relative to the prefix, so the same path serves the installed tree and the package listing: 48
// gives `share/icons/hicolor/48x48/apps/tilly.png`.
std::string iconPath(int size) {
  return "share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
         "/apps/tilly.png";
}

// The install runs once for the suite and its tests share the result, so they only read the
// prefix; a test that has to change files works on a copy.
class Installed : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch_ = scratchDir("install");
    auto ran = runProgram({"cmake", "--install", buildDir(), "--prefix", scratch_ / "usr"});
    // The result is kept here and judged in `SetUp`, so each test reports a failed install with
    // its output.
    status_ = ran.status;
    output_ = ran.out;
  }
  static void TearDownTestSuite() { fs::remove_all(scratch_); }
  // A fatal failure here keeps the test's body from running against a half-filled prefix.
  void SetUp() override { ASSERT_EQ(status_, 0) << output_; }
  static fs::path prefix() { return scratch_ / "usr"; }

  static inline fs::path scratch_;
  // Starts as a failure, so an install that never ran cannot pass for a good one.
  static inline int status_ = -1;
  static inline std::string output_;
};

TEST_F(Installed, PutsEachFileWhereTheDesktopLooksForIt) {
  const fs::path p = prefix();
  EXPECT_EQ(access((p / "games/tilly").c_str(), X_OK), 0);
  EXPECT_TRUE(fs::is_regular_file(p / "share/man/man6/tilly.6.gz"));
  EXPECT_TRUE(fs::is_regular_file(p / "share/doc/tilly/copyright"));
  EXPECT_TRUE(fs::is_regular_file(p / "share/doc/tilly/changelog.gz"));
  EXPECT_TRUE(fs::is_regular_file(p / "share/applications" / (kAppId + ".desktop")));
  EXPECT_TRUE(fs::is_regular_file(p / "share/metainfo" / (kAppId + ".metainfo.xml")));
  for (int size : kIconSizes) {
    auto png = pngSize(p / iconPath(size));
    // Must be fatal, since the next line dereferences the size.
    ASSERT_TRUE(png) << iconPath(size);
    EXPECT_EQ(*png, (std::pair<uint32_t, uint32_t>(size, size))) << iconPath(size);
  }
  // The biggest icon is the game's own picture of it.
  EXPECT_EQ(readText(p / iconPath(512)), readText(p / "share/tilly/Icon-512.png"));
  // The manifest drives the check, so a newly listed asset is covered without a change here. Its
  // names are first turned into the shipped ones, which can differ.
  for (const auto& spec : assetManifest()) {
    const std::string shipped = shippedFile(spec.name);
    EXPECT_TRUE(fs::is_regular_file(p / "share/tilly" / shipped)) << shipped;
    // Sounds have no high-resolution twin, and a name that is already high-resolution needs no
    // further one; other pictures must ship with theirs.
    if (!isSound(spec) && !isHighResName(spec.name)) {
      EXPECT_TRUE(fs::is_regular_file(p / "share/tilly" / highResName(shipped)))
          << highResName(shipped);
    }
  }
}

TEST_F(Installed, TheGameFindsItsFilesWhereverThePrefixLies) {
  // A copy in another place stands for a prefix the build never knew.
  const fs::path moved = scratch_ / "elsewhere";
  // The copy lies inside the scratch directory, so the suite's teardown removes it even when this
  // test ends early.
  fs::copy(prefix(), moved, fs::copy_options::recursive);
  const std::string script = R"({"cmd":"advance","ms":1000})"
                             "\n"
                             R"({"cmd":"state"})"
                             "\n"
                             R"({"cmd":"quit"})"
                             "\n";
  // Both runs are the same, so the missing data directory is the only difference between them.
  const auto play = [&] {
    return runProgram({(moved / "games/tilly").string(), "--headless", "--automation", "--verbose",
                       "--seed", "1"},
                      script, "/");
  };

  Ran found = play();
  EXPECT_EQ(found.status, 0) << found.out;
  // `canonical` resolves links and throws for a path that does not exist, so this has to come
  // before the directory is removed.
  EXPECT_NE(found.out.find("assets: " + fs::canonical(moved / "share/tilly").string()),
            std::string::npos)
      << found.out;
  EXPECT_NE(found.out.find(R"("scene":"logoscreen")"), std::string::npos) << found.out;

  // The first install still has its assets under `usr`, so the failure expected next also shows
  // that the moved program does not fall back on them.
  fs::remove_all(moved / "share/tilly");
  Ran lost = play();
  EXPECT_EQ(lost.status, 1) << lost.out;
  EXPECT_NE(lost.out.find("cannot find the game's pictures and sounds"), std::string::npos)
      << lost.out;
  // The message must also name the place where the files were expected.
  EXPECT_NE(lost.out.find("share/tilly"), std::string::npos) << lost.out;
  fs::remove_all(moved);
}

TEST_F(Installed, TheMenuEntryStartsTheInstalledProgramWithItsIconAndVersion) {
  const std::string entry = readText(prefix() / "share/applications" / (kAppId + ".desktop"));
  EXPECT_EQ(desktopValue(entry, "Type"), "Application");
  // Exec names the program on PATH; the window's class is the program's name (SDL's
  // choice), which ties the window to this entry in task bars.
  EXPECT_EQ(desktopValue(entry, "Exec"), "tilly");
  EXPECT_EQ(desktopValue(entry, "StartupWMClass"), "tilly");
  EXPECT_EQ(desktopValue(entry, "Icon"), "tilly");
  EXPECT_NE(desktopValue(entry, "Categories").find("Game;"), std::string::npos);
  // The second action starts the game so that only a grown-up can leave it.
  EXPECT_EQ(desktopValue(entry, "Actions"), "play;kiosk;");
  EXPECT_NE(entry.find("[Desktop Action kiosk]\nName=Play in kiosk mode\nExec=tilly --kiosk\n"),
            std::string::npos);

  const std::string meta = readText(prefix() / "share/metainfo" / (kAppId + ".metainfo.xml"));
  EXPECT_NE(meta.find("<id>" + kAppId + "</id>"), std::string::npos);
  EXPECT_NE(meta.find(R"(<launchable type="desktop-id">)" + kAppId + ".desktop</launchable>"),
            std::string::npos);
  // Software centres show the README's pictures and link the game's homepage.
  EXPECT_NE(meta.find("<url type=\"homepage\">" TILLY_HOMEPAGE "</url>"), std::string::npos);
  size_t shots = 0;
  for (auto at = meta.find("<screenshot"); at != std::string::npos;
       at = meta.find("<screenshot", at + 1))
    if (meta.compare(at, 12, "<screenshots") != 0) ++shots;
  EXPECT_EQ(shots, 7u);
  EXPECT_NE(meta.find(">" TILLY_HOMEPAGE "screenshots/menu.png</image>"), std::string::npos);
  // The newest release named is the program's own version, and so is the manual's.
  const auto release = meta.find(R"(<release version=")");
  ASSERT_NE(release, std::string::npos);
  EXPECT_EQ(meta.substr(release + 18, meta.find('"', release + 18) - release - 18), TILLY_VERSION);
  const std::string manual =
      runProgram({"gzip", "-dc", (prefix() / "share/man/man6/tilly.6.gz").string()}).out;
  EXPECT_NE(manual.find("\"Tilly " TILLY_VERSION "\""), std::string::npos);
  const std::string changes =
      runProgram({"gzip", "-dc", (prefix() / "share/doc/tilly/changelog.gz").string()}).out;
  EXPECT_EQ(changes.rfind("tilly (" TILLY_VERSION ")", 0), 0u) << changes;
  Ran version = runProgram({(prefix() / "games/tilly").string(), "--version"});
  EXPECT_EQ(version.out, "Tilly " TILLY_VERSION "\n");
}

TEST_F(Installed, TheDesktopsOwnCheckersAcceptTheEntryAndTheAppStreamFile) {
  const std::vector<std::vector<std::string>> checks = {
      {"desktop-file-validate", (prefix() / "share/applications" / (kAppId + ".desktop")).string()},
      {"appstreamcli", "validate", "--no-net",
       (prefix() / "share/metainfo" / (kAppId + ".metainfo.xml")).string()},
  };
  // Counts the checkers really run: one installed is enough for a result, and the test is skipped
  // only when there is none.
  int ran = 0;
  for (const auto& check : checks) {
    if (!onPath(check[0])) continue;
    ++ran;
    Ran r = runProgram(check);
    EXPECT_EQ(r.status, 0) << check[0] << ":\n" << r.out;
    // The output is searched as well, so an error that is printed but leaves the exit status at 0
    // still fails.
    EXPECT_EQ(r.out.find("error"), std::string::npos) << check[0] << ":\n" << r.out;
  }
  if (ran == 0) GTEST_SKIP() << "neither desktop-file-validate nor appstreamcli is installed";
}

TEST(DebianPackage, DeclaresWhatTheGameNeedsAndCarriesItsFiles) {
  if (!onPath("cpack") || !onPath("dpkg-deb")) GTEST_SKIP() << "cpack or dpkg-deb is missing";
  const fs::path out = scratchDir("package");
  Ran made = runProgram(
      {"cpack", "--config", (buildDir() / "CPackConfig.cmake").string(), "-G", "DEB", "-B", out});
  ASSERT_EQ(made.status, 0) << made.out;
  fs::path found;
  // Looks only at the top of the output directory, not into the folders cpack works in.
  for (const auto& f : fs::directory_iterator(out))
    if (f.path().extension() == ".deb") found = f.path();
  ASSERT_FALSE(found.empty()) << made.out;

  const std::string depends = runProgram({"dpkg-deb", "-f", found, "Depends"}).out;
  // What the program needs to run, never what only building it needs.
  EXPECT_EQ(depends.find("-dev"), std::string::npos) << depends;
  // Names are matched as parts of the text, so version bounds and suffixes do not matter:
  // `libbox2d` also matches `libbox2d2`.
  for (const char* needed :
       {"libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-mixer-2.0-0", "libsdl2-ttf-2.0-0",
        "libbox2d", "libfontconfig1", "libthai0", "fonts-dejavu-core", "fonts-droid-fallback",
        "fonts-thai-tlwg", "fonts-wqy-zenhei", "xdg-utils"})
    EXPECT_NE(depends.find(needed), std::string::npos) << needed << " is not in: " << depends;
  EXPECT_EQ(runProgram({"dpkg-deb", "-f", found, "Version"}).out, TILLY_VERSION "\n");

  const std::string files = runProgram({"dpkg-deb", "--contents", found}).out;
  EXPECT_EQ(runProgram({"dpkg-deb", "-f", found, "Section"}).out, "games\n");
  // `dpkg-deb --contents` lists paths with a leading `./`, hence the form of these names.
  for (const std::string& file :
       {std::string("./usr/games/tilly"), std::string("./usr/share/doc/tilly/copyright"),
        std::string("./usr/share/tilly/Icon-512.png"),
        "./usr/share/applications/" + kAppId + ".desktop", "./usr/" + iconPath(512)})
    EXPECT_NE(files.find(file), std::string::npos) << file;

  // Debian's own checker: no error and no warning (its informational notes are listed in
  // docs/packaging.md).
  ASSERT_TRUE(onPath("lintian")) << "lintian is missing (scripts/setup installs it)";
  Ran checked = runProgram({"lintian", "--fail-on", "error,warning", found.string()});
  // The added newline lets the searches for `\nE: ` and `\nW: ` also match a finding on the first
  // line.
  const std::string report = "\n" + checked.out;
  EXPECT_EQ(checked.status, 0) << checked.out;
  EXPECT_EQ(report.find("\nE: "), std::string::npos) << checked.out;
  EXPECT_EQ(report.find("\nW: "), std::string::npos) << checked.out;
  fs::remove_all(out);
}

}  // namespace
}  // namespace tilly::testing
