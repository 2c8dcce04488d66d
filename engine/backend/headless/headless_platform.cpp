/*
 * Answers the engine's platform calls from the options and remembers what was asked, while
 * pictures really go to disk. Folders the options do not name are made on first use and removed in
 * the destructor. One mutex guards the making of those folders, another the pages held in memory.
 */
#include "engine/backend/headless/headless_platform.hpp"

#include <stdlib.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "engine/backend/sdl_free/kept_pictures.hpp"
#include "engine/backend/sdl/photo_reader.hpp"
#include "engine/backend/sdl/picture_file.hpp"
#include "engine/core/log.hpp"

namespace engine {

HeadlessPlatform::HeadlessPlatform(const HeadlessOptions& options) : options_(options) {}

namespace {
std::string madeTempFolder(const char* stem) {
  std::error_code ec;
  std::string base = std::filesystem::temp_directory_path(ec).string();
  std::string pattern = (ec ? std::string("/tmp") : base) + "/" + stem + "-XXXXXX";
  // mkdtemp fills in the X's inside pattern itself and returns a pointer to it; the returned
  // string is copied out before pattern goes.
  if (char* made = ::mkdtemp(pattern.data())) return made;
  log::warn(std::string("headless: cannot make a temporary folder ") + stem);
  return "";
}
}  // namespace

HeadlessPlatform::~HeadlessPlatform() {
  // Lists only the folders made here; those named in the options stay on disk.
  for (const auto* dir : {&tempDir_, &tempData_})
    if (!dir->empty()) {
      std::error_code ec;
      std::filesystem::remove_all(*dir, ec);
    }
}

const std::string& HeadlessPlatform::saveDir() const {
  if (!options_.saveDir.empty()) return options_.saveDir;
  std::lock_guard lock(folders_);
  // A failed attempt leaves this empty, so the next call tries again. Once set it is not written
  // again, so the returned reference keeps naming the same folder.
  if (tempDir_.empty()) tempDir_ = madeTempFolder("tilly-pictures");
  return tempDir_;
}

std::vector<std::string> HeadlessPlatform::savedPictures() {
  return savedPicturesIn(saveDir(), "Tilly");
}

std::string HeadlessPlatform::dataFolder() {
  if (!options_.dataDir.empty()) return options_.dataDir;
  std::lock_guard lock(folders_);
  if (tempData_.empty()) tempData_ = madeTempFolder("tilly-data");
  return tempData_;
}

std::optional<Pixels> HeadlessPlatform::readPicture(const std::string& path, int longest,
                                                    std::string* why) {
  return readPhoto(path, longest, why);
}

bool HeadlessPlatform::choosePhotos(std::function<void(std::vector<std::string>)> chosen) {
  if (options_.photos.empty()) return false;
  // Runs before this method returns, so the caller must be ready for the answer by then.
  chosen(options_.photos);
  return true;
}

bool HeadlessPlatform::printPicture(const std::string& path) {
  // Noted even when the answer is a failure, as addresses and mails are; savePicture notes only
  // the files it wrote.
  printed_.push_back(path);
  return options_.printOk;
}

bool HeadlessPlatform::writePicture(const Pixels& pixels, const std::string& path,
                                    std::string* why) {
  return writePngFile(pixels, path, why);
}

bool HeadlessPlatform::openUrl(const std::string& address) {
  urls_.push_back(address);
  return options_.openOk;
}

bool HeadlessPlatform::composeMail(const MailDraft& draft) {
  mails_.push_back(draft);
  return options_.mailOk;
}

SaveResult HeadlessPlatform::savePicture(const Pixels& pixels) {
  // Refused before saveDir() is asked, so a save set to fail makes no temporary folder.
  if (!options_.saveOk)
    return SaveResult::failed("the pictures folder takes no file (--save fail)");
  const std::string& dir = saveDir();
  if (dir.empty()) return SaveResult::failed("there is no folder for pictures");
  // The file name takes the real time, not the options' clock that localTime() gives.
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  SaveResult r = savePictureInto(pixels, dir, pictureStem("Tilly", local));
  if (r.ok) {
    saved_.push_back(r.file);
    const char* home = std::getenv("HOME");
    // HOME may be unset, and a string cannot be built from a null pointer.
    r.place = shownPlace(r.file, home ? home : "");
  }
  return r;
}

std::optional<std::string> HeadlessPlatform::readPage(const std::string& name) {
  std::lock_guard lock(pagesMutex_);
  const auto found = pages_.find(name);
  // Tells a page never written from one written as an empty record.
  if (found == pages_.end()) return std::nullopt;
  return found->second;
}

bool HeadlessPlatform::writePage(const std::string& name, const std::string& record,
                                 std::string* why) {
  // A refused write leaves the page's earlier record in place.
  if (!options_.pagesOk) {
    if (why) *why = "no space left on the device";
    return false;
  }
  std::lock_guard lock(pagesMutex_);
  pages_[name] = record;
  return true;
}

}  // namespace engine
