// The platform of a Linux desktop. Implements: opening an address with xdg-open and the
// mail composer with xdg-email (argument vectors, no shell); saving pictures as PNG into
// the XDG pictures folder in a subfolder named after the game (or a chosen folder),
// atomically; the interface language from the locale; the OS version from os-release
// and uname; the local time; the settings in a file of the XDG config folder, replaced
// atomically; the saved drawings read back, the game's own pictures and the colouring
// book's kept pages (each replaced atomically) under the XDG data folder. Each answer
// can be fixed by an option (for trying the game's failure paths by hand). Not
// implemented: the status bar (a window has none).
#pragma once
#include <optional>
#include <string>

#include "engine/backend/sdl_free/portal_chooser.hpp"
#include "engine/platform/platform.hpp"

namespace engine {

struct DesktopPlatformOptions {
  std::string game = "Tilly";  // names the pictures' subfolder and files, and
                               // (in lower case) the config folder
  std::string saveDir;         // empty: the pictures folder
  std::string dataDir;         // empty: the XDG data folder's tilly
  std::optional<std::string> language;
  std::optional<LocalTime> clock;
  std::optional<std::string> osVersion;
  bool mailOk = true, saveOk = true, openOk = true;  // false: that service fails
};

class DesktopPlatform final : public Platform {
 public:
  explicit DesktopPlatform(DesktopPlatformOptions options);
  ~DesktopPlatform() override;
  bool openUrl(const std::string& address) override;
  bool composeMail(const MailDraft& draft) override;
  SaveResult savePicture(const Pixels& pixels) override;
  std::string language() override;
  std::string osVersion() override;
  LocalTime localTime() override;
  std::string readSettings() override;
  Result<> writeSettings(const std::string& text) override;
  std::vector<std::string> savedPictures() override;
  std::string dataFolder() override;
  std::optional<Pixels> readPicture(const std::string& path, int longest,
                                    std::string* why) override;
  bool writePicture(const Pixels& pixels, const std::string& path, std::string* why) override;
  // The desktop portal's file chooser, where the session has one (asked on a thread of its
  // own); "Puzzles" in the pictures folder; a page to print handed to xdg-open.
  bool choosePhotos(std::function<void(std::vector<std::string>)> chosen) override;
  std::string photosFolder() override { return saveFolder() + "/Puzzles"; }
  bool printPicture(const std::string& path) override;
  bool keepsPages() const override { return true; }
  std::optional<std::string> readPage(const std::string& name) override;
  bool writePage(const std::string& name, const std::string& record, std::string* why) override;

  // Where pictures go.
  std::string saveFolder() const;
  // The settings file: "tilly/settings" in the user's config folder.
  std::string settingsFile() const;
  // The kept pages: "tilly/pages" in the user's data folder.
  std::string pagesFolder() const;

 private:
  DesktopPlatformOptions options_;
  PortalChooser chooser_;
};

// The PRETTY_NAME of an os-release text ("Debian GNU/Linux 12 (bookworm)"), or "".
std::string prettyNameFrom(const std::string& osRelease);

}  // namespace engine
