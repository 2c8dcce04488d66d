// The headless platform: answers set by options, and a record of every address opened,
// mail composed and picture saved. Pictures are real PNG files, written atomically by the
// same code as on the desktop, into the chosen folder or a fresh temporary one (removed
// with the backend).
//
// Implements every Platform call. Not implemented: the system's opener and mail client
// (only recorded), the status bar.
#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/headless/headless.hpp"
#include "engine/platform/platform.hpp"

namespace engine {

class HeadlessPlatform : public Platform {
 public:
  // Reads the options on every call, so a test may change them as it goes.
  explicit HeadlessPlatform(const HeadlessOptions& options);
  ~HeadlessPlatform() override;

  bool openUrl(const std::string& address) override;
  bool composeMail(const MailDraft& draft) override;
  SaveResult savePicture(const Pixels& pixels) override;
  bool waitsForSaves() const override { return options_.waitForSaves; }
  std::string language() override { return options_.language; }
  std::string osVersion() override { return options_.osVersion; }
  LocalTime localTime() override { return options_.clock; }
  // Kept in memory: a headless run never touches the user's config folder.
  std::string readSettings() override { return written_ ? *written_ : options_.settings; }
  Result<> writeSettings(const std::string& text) override {
    written_ = text;
    return {};
  }

  // The drawings in the pictures folder; the data folder is a fresh temporary one
  // (removed with the backend) unless the options name one.
  std::vector<std::string> savedPictures() override;
  std::string dataFolder() override;
  std::optional<Pixels> readPicture(const std::string& path, int longest,
                                    std::string* why) override;
  bool writePicture(const Pixels& pixels, const std::string& path, std::string* why) override;
  // The chooser picks the options' photos at once; the photos folder is "Puzzles" in the
  // pictures folder; a page to print is recorded.
  bool choosePhotos(std::function<void(std::vector<std::string>)> chosen) override;
  std::string photosFolder() override { return saveDir() + "/Puzzles"; }
  bool printPicture(const std::string& path) override;
  const std::vector<std::string>& printedFiles() const { return printed_; }
  // Kept in memory too, for this run only.
  bool keepsPages() const override { return true; }
  std::optional<std::string> readPage(const std::string& name) override;
  bool writePage(const std::string& name, const std::string& record, std::string* why) override;

  const std::vector<std::string>& openedUrls() const { return urls_; }
  const std::vector<MailDraft>& mails() const { return mails_; }
  const std::vector<std::string>& savedFiles() const { return saved_; }
  const std::string& saveDir() const;

 private:
  const HeadlessOptions& options_;
  std::vector<std::string> urls_;
  std::vector<MailDraft> mails_;
  std::vector<std::string> saved_, printed_;
  // Made on first use when no folder is chosen; the own pictures' worker asks for them too.
  mutable std::mutex folders_;
  mutable std::string tempDir_;
  std::string tempData_;
  std::optional<std::string> written_;
  std::mutex pagesMutex_;  // pages are written by the services' worker
  std::map<std::string, std::string> pages_;
};

}  // namespace engine
