// The platform services in the browser.
//
// Implements: addresses opened in a new tab without a handle on the game's page
// (noopener); the mail draft as a mailto: address (subject and body; a mailto: address
// cannot carry an attachment); saving a drawing through the share sheet where the browser
// can share files, else as a download named "Tilly <date> <time>.png"; the language from
// navigator.languages, mapped as the desktop maps its locale; the browser's local time.
// Automation options (--lang, --clock, --os-version, --mail/--save/--open fail) override
// the browser's answers as they do on the desktop; the settings (the parents' sound switch)
// in the page's local storage. Not implemented: the status bar.
#pragma once
#include <optional>
#include <map>
#include <string>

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
  bool writeSettings(const std::string& text, std::string* why) override;
  // The pages live in the browser's IndexedDB, read whole when the page loads.
  bool keepsPages() const override { return true; }
  std::optional<std::string> readPage(const std::string& name) override;
  bool writePage(const std::string& name, const std::string& record, std::string* why) override;

 private:
  WebPlatformOptions options_;
  std::map<uint64_t, std::string> shared_;  // the file name of each save not yet answered
};

}  // namespace engine::web
