// The platform services in the browser.
//
// Implements: addresses opened in a new tab without a handle on the game's page
// (noopener); the mail draft as a mailto: address (subject and body; a mailto: address
// cannot carry an attachment); saving a drawing through the share sheet where the browser
// can share files, else as a download named "Tilly <date> <time>.png", with a copy of it kept
// in the page's memory and IndexedDB (the drawings' puzzles and prints); the language from
// navigator.languages, mapped as the desktop maps its locale; the browser's local time.
// Automation options (--lang, --clock, --os-version, --mail/--save/--open fail) override
// the browser's answers as they do on the desktop; the settings (the parents' sound switch)
// in the page's local storage; the own pictures under /data in the page's memory, kept in
// IndexedDB; photos through the page's file picker, decoded by the browser off the game's
// frames; pages to print through the browser's print dialog. Not implemented: the status
// bar.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/platform.hpp"

namespace engine::web {

struct WebPlatformOptions {
  std::string game = "Tilly";
  std::optional<std::string> language;
  std::optional<LocalTime> clock;
  std::optional<std::string> osVersion;
  bool mailOk = true, saveOk = true, openOk = true;
};

// "mailto:to?subject=...&body=..." with every reserved character escaped.
std::string mailtoAddress(const MailDraft& draft);
// The first of the browser's languages ("de-AT,de,en") the game can name, as the desktop
// names its locale's; "en" when none.
std::string languageOfBrowser(const std::string& languages);

class WebPlatform final : public Platform {
 public:
  explicit WebPlatform(WebPlatformOptions options) : options_(std::move(options)) {}
  bool openUrl(const std::string& address) override;
  bool composeMail(const MailDraft& draft) override;
  // Hands the PNG to the share sheet or a download; a share is answered later, when the
  // sheet closes: saved, or not (closed without saving, or refused).
  SaveResult savePicture(const Pixels& pixels) override;
  std::optional<SaveResult> laterAnswer(uint64_t later) override;
  std::string language() override;
  std::string osVersion() override;
  LocalTime localTime() override;
  // In the page's local storage; a storage that refuses is reported, never fatal.
  std::string readSettings() override;
  Result<> writeSettings(const std::string& text) override;
  // The pages live in the browser's IndexedDB, read whole when the page loads.
  bool keepsPages() const override { return true; }
  std::optional<std::string> readPage(const std::string& name) override;
  bool writePage(const std::string& name, const std::string& record, std::string* why) override;

  // The own pictures: files of the page's memory, those under /data/pictures kept in
  // IndexedDB as well (the page puts them back before the game starts).
  std::string dataFolder() override { return "/data"; }
  // The copies of the drawings saved, newest kDrawingsKept of them (a share or a download
  // leaves no file the game can read back). They are the game's own: taken away with
  // removeFile, they are gone from the browser.
  static constexpr size_t kDrawingsKept = 24;
  std::vector<std::string> savedPictures() override;
  bool ownsSavedPictures() const override { return true; }
  bool writePicture(const Pixels& pixels, const std::string& path, std::string* why) override;
  bool removeFile(const std::string& path) override;
  // A file of the page's memory, or a photo picked ("photo:N"): the page has looked it
  // over, decoded it, turned it upright and cut its middle square.
  std::optional<Pixels> readPicture(const std::string& path, int longest,
                                    std::string* why) override;
  bool choosePhotos(std::function<void(std::vector<std::string>)> chosen) override;
  void setPhotoSide(int pixels) override { photoSide_ = pixels; }
  bool printPicture(const std::string& path) override;

  // The page's answers to a choice of photos (photos_bridge.hpp).
  int lookOverPhoto(int size, int* width, int* height);
  void takePhoto(int id, uint8_t* rgba, int width, int height);
  void photosChosen();

 private:
  // Keeps a copy of a drawing being saved, whatever becomes of the share or the download: a
  // drawing a child saved stays a puzzle.
  void keepDrawing(const std::vector<uint8_t>& png, const std::string& stem);
  struct Picked {
    std::optional<Pixels> pixels;
    std::string why;  // when refused
  };
  WebPlatformOptions options_;
  int photoSide_ = 1248;
  std::function<void(std::vector<std::string>)> chosen_;
  std::vector<std::string> choosing_;  // the photos of the choice under way
  std::map<int, Picked> picked_;       // until the game reads them
  int nextPhoto_ = 0;
  std::map<uint64_t, std::string> shared_;  // the file name of each save not yet answered
};

}  // namespace engine::web
