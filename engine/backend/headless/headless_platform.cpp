/*
 * Answers platform requests from the options and keeps a record for the run to inspect afterwards.
 * openUrl and composeMail record the request even when they answer failure; savePicture records
 * only the files really written.
 */
#include "engine/backend/headless/headless_platform.hpp"

#include <stdlib.h>

#include <ctime>
#include <filesystem>

#include "engine/backend/sdl/picture_file.hpp"
#include "engine/core/log.hpp"

namespace engine {

HeadlessPlatform::HeadlessPlatform(const HeadlessOptions& options) : options_(options) {}

HeadlessPlatform::~HeadlessPlatform() {
  if (!tempDir_.empty()) {
    std::error_code ec;
    // Only the folder made here is deleted; a chosen saveDir is left alone. The error_code form
    // reports failure without throwing from the destructor.
    std::filesystem::remove_all(tempDir_, ec);
  }
}

const std::string& HeadlessPlatform::saveDir() const {
  if (!options_.saveDir.empty()) return options_.saveDir;
  // Made once and kept, so later saves land in the same folder. It stays empty if mkdtemp fails,
  // and the next call tries again.
  if (tempDir_.empty()) {
    std::error_code ec;
    std::string base = std::filesystem::temp_directory_path(ec).string();
    std::string pattern = (ec ? std::string("/tmp") : base) + "/tilly-pictures-XXXXXX";
    if (char* made = ::mkdtemp(pattern.data()))
      tempDir_ = made;
    else
      log::warn("save: cannot make a temporary folder for pictures");
  }
  return tempDir_;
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
  if (!options_.saveOk)
    return SaveResult{false, "", "the pictures folder takes no file (--save fail)"};
  const std::string& dir = saveDir();
  if (dir.empty()) return SaveResult{false, "", "there is no folder for pictures"};
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  SaveResult r = savePictureInto(pixels, dir, pictureStem("Tilly", local));
  if (r.ok) saved_.push_back(r.file);
  return r;
}

}  // namespace engine
