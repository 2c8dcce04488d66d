/*
 * Answers the engine's platform calls on a Linux desktop: links and mail go to the xdg helper
 * programs, while pictures, pages and settings go to files in folders worked out from the
 * environment. Values in options_ come first where they are set, so a run can fix its folders,
 * language, system name and clock, or make opening, mailing and saving fail on purpose. Folders
 * are worked out afresh at each call, and nearly all of them rest on homeFolder when the
 * environment names no other.
 */
#include "engine/backend/sdl/desktop_platform.hpp"

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

#include "engine/backend/sdl_free/child_process.hpp"
#include "engine/backend/sdl_free/locale.hpp"
#include "engine/backend/sdl_free/kept_pictures.hpp"
#include "engine/backend/sdl/photo_reader.hpp"
#include "engine/backend/sdl_free/portal_chooser.hpp"
#include "engine/backend/sdl/picture_file.hpp"
#include "engine/backend/sdl_free/page_files.hpp"
#include "engine/backend/sdl_free/settings_file.hpp"
#include "engine/core/log.hpp"

namespace engine {
namespace {

// Long enough for a missing mail client to be reported, short enough not to be felt.
constexpr int kSettleMs = 400;

// A file that cannot be opened gives "", the same as an empty one; saveFolder and osVersion count
// on that instead of testing for the file first.
std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The XDG rules ignore a relative folder in the environment: it would mean another place
// for every folder the game is started from.
const char* absoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value && value[0] == '/' ? value : nullptr;
}

// HOME wins, then the user's entry in the password database, then /tmp, so callers get an absolute
// path in every case. The entry's strings live in buf, and the return copies them out before buf
// goes.
std::string homeFolder() {
  if (const char* home = absoluteFromEnvironment("HOME")) return home;
  struct passwd pw, *found = nullptr;
  char buf[4096];
  if (getpwuid_r(getuid(), &pw, buf, sizeof buf, &found) == 0 && found && found->pw_dir &&
      found->pw_dir[0] == '/')
    return found->pw_dir;
  return "/tmp";
}

// Something the helper would read as an option instead of a value.
bool looksLikeOption(const std::string& s) { return !s.empty() && s[0] == '-'; }

}  // namespace

DesktopPlatform::DesktopPlatform(DesktopPlatformOptions options) : options_(std::move(options)) {}

DesktopPlatform::~DesktopPlatform() { reapPrograms(); }

bool DesktopPlatform::openUrl(const std::string& address) {
  if (!options_.openOk) {
    log::info("open: refused by --open fail: " + address);
    return false;
  }
  // An address such as "--help" would be taken by xdg-open as an option, so a leading dash is
  // refused before anything starts.
  if (address.empty() || looksLikeOption(address)) {
    log::warn("open: not an address: " + address);
    return false;
  }
  auto started = startProgram({"xdg-open", address}, kSettleMs);
  if (!started.ok) log::warn("open: " + started.why);
  return started.ok;
}

bool DesktopPlatform::composeMail(const MailDraft& draft) {
  if (!options_.mailOk) {
    log::info("mail: refused by --mail fail");
    return false;
  }
  if (looksLikeOption(draft.to)) {
    log::warn("mail: not a mail address: " + draft.to);
    return false;
  }
  std::vector<std::string> argv = {"xdg-email",   "--utf8", "--subject",
                                   draft.subject, "--body", draft.body};
  if (!draft.attachmentPath.empty()) {
    argv.push_back("--attach");
    argv.push_back(draft.attachmentPath);
  }
  // The recipient goes last, as the one bare argument; with none given the draft is started
  // without an address.
  if (!draft.to.empty()) argv.push_back(draft.to);
  auto started = startProgram(argv, kSettleMs);
  if (!started.ok) log::warn("mail: " + started.why);
  return started.ok;
}

// A folder given in the options is used as it stands, without the game's name added. Otherwise the
// pictures folder comes from user-dirs.dirs: with HOME=/home/a and no XDG_CONFIG_HOME, the file
// read is /home/a/.config/user-dirs.dirs.
std::string DesktopPlatform::saveFolder() const {
  if (!options_.saveDir.empty()) return options_.saveDir;
  std::string home = homeFolder();
  const char* config = absoluteFromEnvironment("XDG_CONFIG_HOME");
  std::string dirs = (config ? std::string(config) : home + "/.config") + "/user-dirs.dirs";
  return picturesFolderFrom(readFile(dirs), home) + "/" + options_.game;
}

SaveResult DesktopPlatform::savePicture(const Pixels& pixels) {
  if (!options_.saveOk) return SaveResult::failed("saving is switched off (--save fail)");
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The name is built from local time, and the folder is the one savedPictures later searches, so
  // both must keep using saveFolder and the same game name.
  SaveResult r = savePictureInto(pixels, saveFolder(), pictureStem(options_.game, local));
  if (r.ok) r.place = shownPlace(r.file, homeFolder());
  return r;
}

namespace {
std::string lowerCase(std::string text) {
  // tolower is undefined for negative values, which a plain char may hold for bytes above 127;
  // hence the cast to unsigned char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}
// A page record is a few bytes a mark; past this it is not one of ours.
constexpr size_t kLargestPage = size_t{512} << 20;
}  // namespace

std::string DesktopPlatform::settingsFile() const {
  return settingsPathFor(lowerCase(options_.game), std::getenv("XDG_CONFIG_HOME"), homeFolder());
}

std::string DesktopPlatform::pagesFolder() const {
  return pagesFolderFor(lowerCase(options_.game), std::getenv("XDG_DATA_HOME"), homeFolder());
}

std::optional<std::string> DesktopPlatform::readPage(const std::string& name) {
  // The name is checked before it is joined to the folder, here and in writePage, so both accept
  // exactly the same names.
  if (!validPageName(name)) return std::nullopt;
  return readPageFile(pagesFolder() + "/" + name, kLargestPage);
}

bool DesktopPlatform::writePage(const std::string& name, const std::string& record,
                                std::string* why) {
  if (!validPageName(name)) {
    if (why) *why = "no page may be called " + name;
    return false;
  }
  return writePageFile(pagesFolder() + "/" + name, record, why);
}

std::string DesktopPlatform::readSettings() { return readSettingsFile(settingsFile()); }

Result<> DesktopPlatform::writeSettings(const std::string& text) {
  return writeSettingsFile(settingsFile(), text);
}

std::vector<std::string> DesktopPlatform::savedPictures() {
  return savedPicturesIn(saveFolder(), options_.game);
}

std::string DesktopPlatform::dataFolder() {
  if (!options_.dataDir.empty()) return options_.dataDir;
  std::string folder = options_.game;
  for (char& c : folder) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return dataPathFor(folder, std::getenv("XDG_DATA_HOME"), homeFolder());
}

std::optional<Pixels> DesktopPlatform::readPicture(const std::string& path, int longest,
                                                   std::string* why) {
  return readPhoto(path, longest, why);
}

bool DesktopPlatform::writePicture(const Pixels& pixels, const std::string& path,
                                   std::string* why) {
  return writePngFile(pixels, path, why);
}

bool DesktopPlatform::choosePhotos(std::function<void(std::vector<std::string>)> chosen) {
  return chooser_.choose("Photos for puzzles", std::move(chosen));
}

bool DesktopPlatform::printPicture(const std::string& path) {
  // Only an absolute path is taken, which also rules out an empty one and one that starts with a
  // dash. The file is then opened with xdg-open; nothing here sends it to a printer.
  if (path.empty() || path[0] != '/') return false;
  auto started = startProgram({"xdg-open", path}, kSettleMs);
  if (!started.ok) log::warn("print: " + started.why);
  return started.ok;
}

std::string DesktopPlatform::language() {
  if (options_.language) return *options_.language;
  return languageFromEnvironment([](const char* name) { return std::getenv(name); });
}

// Takes the first PRETTY_NAME line of an os-release text and undoes its quoting; "" when there is
// none. The line PRETTY_NAME="My \"Own\" OS" gives My "Own" OS.
std::string prettyNameFrom(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
    // 12 is the length of "PRETTY_NAME=".
    std::string v = line.substr(12);
    // Quotes go only as a matching pair; the size test keeps a single quote mark from counting as
    // both ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
      v = v.substr(1, v.size() - 2);
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) {
      // A backslash is dropped and the character after it kept as it is; one at the very end has
      // nothing to escape and stays.
      if (v[i] == '\\' && i + 1 < v.size()) ++i;
      out += v[i];
    }
    return out;
  }
  return "";
}

// Joins the system's name and its kernel, leaving out whichever is not known: "My OS" and "Linux
// 1.2" give "My OS, Linux 1.2". With neither, the answer is "Linux", so it is empty only if the
// options say so.
std::string DesktopPlatform::osVersion() {
  if (options_.osVersion) return *options_.osVersion;
  std::string name = prettyNameFrom(readFile("/etc/os-release"));
  if (name.empty()) name = prettyNameFrom(readFile("/usr/lib/os-release"));
  struct utsname u;
  std::string kernel = uname(&u) == 0 ? std::string(u.sysname) + " " + u.release : "";
  if (name.empty()) return kernel.empty() ? "Linux" : kernel;
  return kernel.empty() ? name : name + ", " + kernel;
}

LocalTime DesktopPlatform::localTime() {
  if (options_.clock) return *options_.clock;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills our own struct, where localtime would hand back one shared by the whole
  // process.
  localtime_r(&now, &local);
  return LocalTime{local.tm_hour, local.tm_min};
}

}  // namespace engine
