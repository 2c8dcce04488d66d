// The browser's half of the own pictures: files under /data kept in IndexedDB, photos
// through the page's file picker, and pages to print through the browser's print dialog.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/backend/sdl_free/kept_pictures.hpp"
#include "engine/backend/web/photos_bridge.hpp"
#include "engine/backend/web/pictures.hpp"
#include "engine/backend/web/web_platform.hpp"
#include "engine/core/log.hpp"
#include "engine/image/photo_kind.hpp"
#include "engine/image/picture_cut.hpp"

namespace engine::web {
namespace {

constexpr const char* kKept = "/data/pictures/";
constexpr const char* kDrawings = "/data/drawings";
constexpr const char* kPicked = "photo:";
// A file larger than any camera's photo is not looked over: the page holds it whole
// meanwhile.
constexpr int kLargestFile = 64 << 20;

// The platform whose choice of photos is under way: the page's answers go to it.
WebPlatform* choosing = nullptr;

// The files of the data folder kept in IndexedDB as well: the puzzles and the drawings.
bool kept(const std::string& path) {
  return path.rfind(kKept, 0) == 0 || path.rfind(std::string(kDrawings) + "/", 0) == 0;
}

std::optional<std::vector<uint8_t>> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

bool WebPlatform::writePicture(const Pixels& pixels, const std::string& path, std::string* why) {
  // A puzzle's picture and card are read only once the menu or the board asks for them:
  // the browser encodes them between frames. A page to print is read back at once, so it
  // is encoded here.
  if (path.rfind(kKept, 0) == 0 &&
      pixels.rgba.size() == static_cast<size_t>(pixels.width) * pixels.height * 4 &&
      tilly_page_picture_write(path.c_str(), pixels.rgba.data(), pixels.width, pixels.height))
    return true;
  const std::vector<uint8_t> png = encodePng(pixels);
  const std::string part = path + ".part";
  bool ok = !png.empty();
  if (ok) {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    ok = static_cast<bool>(out.flush());
  }
  if (!ok || std::rename(part.c_str(), path.c_str()) != 0) {
    std::remove(part.c_str());
    if (why) *why = "There is no room for the picture in the browser.";
    return false;
  }
  if (kept(path)) tilly_page_file_keep(path.c_str(), png.data(), static_cast<int>(png.size()));
  return true;
}

void WebPlatform::keepDrawing(const std::vector<uint8_t>& png, const std::string& stem) {
  const KeptCopy copy = keepDrawingCopy(kDrawings, options_.game, stem, png, kDrawingsKept);
  if (copy.file.empty()) {
    engine::log::warn("saving: no copy of the drawing is kept: the page's memory is full");
    return;
  }
  tilly_page_file_keep(copy.file.c_str(), png.data(), static_cast<int>(png.size()));
  for (const auto& old : copy.dropped) tilly_page_file_drop(old.c_str());
}

std::vector<std::string> WebPlatform::savedPictures() {
  return savedPicturesIn(kDrawings, options_.game);
}

bool WebPlatform::removeFile(const std::string& path) {
  if (kept(path)) tilly_page_file_drop(path.c_str());
  return std::remove(path.c_str()) == 0;
}

std::optional<Pixels> WebPlatform::readPicture(const std::string& path, int longest,
                                               std::string* why) {
  std::optional<Pixels> got;
  if (path.rfind(kPicked, 0) == 0) {
    const auto it = picked_.find(std::atoi(path.c_str() + std::char_traits<char>::length(kPicked)));
    if (it == picked_.end()) {
      if (why) *why = "This file cannot be read.";
      return std::nullopt;
    }
    got = std::move(it->second.pixels);
    if (!got && why) *why = it->second.why;
    picked_.erase(it);
  } else {
    got = decodePicture(path);
    if (!got && why) *why = "This picture is damaged.";
  }
  if (!got) return std::nullopt;
  const int side = std::max(got->width, got->height);
  if (side > longest && longest > 0) {
    const double k = static_cast<double>(longest) / side;
    *got = resized(*got, std::max(1, static_cast<int>(std::lround(got->width * k))),
                   std::max(1, static_cast<int>(std::lround(got->height * k))));
  }
  return got;
}

bool WebPlatform::choosePhotos(std::function<void(std::vector<std::string>)> chosen) {
  // A second tap while the picker is open asks nothing more of it.
  if (chosen_) return true;
  if (!tilly_page_photos_choose(photoSide_)) return false;
  chosen_ = std::move(chosen);
  choosing_.clear();
  choosing = this;
  return true;
}

int WebPlatform::lookOverPhoto(int size, int* width, int* height) {
  const int id = ++nextPhoto_;
  choosing_.push_back(kPicked + std::to_string(id));
  Picked& p = picked_[id];
  *width = *height = 0;
  if (size < 0) {
    p.why = "This file cannot be read.";
    return id;
  }
  if (size > kLargestFile) {
    p.why = "This picture is too big.";
    return id;
  }
  // Read from the page a window at a time: a large file does not grow the game's memory,
  // which never gives back what it grew.
  const auto file = lookOver(
      static_cast<size_t>(size),
      [](size_t at, uint8_t* out, size_t n) {
        tilly_page_photo_read(static_cast<int>(at), out, static_cast<int>(n));
      },
      PhotoLimits{}, &p.why);
  if (!file) return id;
  // Decoded no larger than needed: the shorter side at the square's side, or the
  // photo's own when it has fewer pixels.
  const double k = std::min(1.0, static_cast<double>(photoSide_) /
                                     static_cast<double>(std::min(file->width, file->height)));
  *width = std::max(1, static_cast<int>(std::lround(static_cast<double>(file->width) * k)));
  *height = std::max(1, static_cast<int>(std::lround(static_cast<double>(file->height) * k)));
  p.why = "This picture is damaged.";  // until its pixels come
  return id;
}

void WebPlatform::takePhoto(int id, uint8_t* rgba, int width, int height) {
  const auto it = picked_.find(id);
  if (it != picked_.end() && rgba && width > 0 && height > 0) {
    Pixels p;
    p.width = width;
    p.height = height;
    p.rgba.assign(rgba, rgba + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    it->second.pixels = std::move(p);
  }
  std::free(rgba);
}

void WebPlatform::photosChosen() {
  auto chosen = std::move(chosen_);
  chosen_ = nullptr;
  auto paths = std::move(choosing_);
  choosing_.clear();
  if (chosen) chosen(std::move(paths));
}

bool WebPlatform::printPicture(const std::string& path) {
  const auto png = fileBytes(path);
  return png && !png->empty() && tilly_page_print(png->data(), static_cast<int>(png->size()));
}

}  // namespace engine::web

extern "C" {

EMSCRIPTEN_KEEPALIVE int tilly_photo_look(int size, int* width, int* height) {
  using engine::web::choosing;
  *width = *height = 0;
  return choosing ? choosing->lookOverPhoto(size, width, height) : 0;
}

EMSCRIPTEN_KEEPALIVE void tilly_photo_pixels(int id, uint8_t* rgba, int width, int height) {
  if (engine::web::choosing)
    engine::web::choosing->takePhoto(id, rgba, width, height);
  else
    std::free(rgba);
}

EMSCRIPTEN_KEEPALIVE void tilly_photos_chosen() {
  if (engine::web::choosing) engine::web::choosing->photosChosen();
}
}
