#include "game/shared/own_pictures.hpp"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/display/twins.hpp"
#include "engine/image/picture_cut.hpp"
#include "engine/image/png_density.hpp"
#include "game/shared/own_card.hpp"

namespace tilly {
namespace fs = std::filesystem;

namespace {

constexpr float kPictureUnits = 624;  // the puzzle's picture; its board shows it at half
constexpr const char* kCard = "-card";

// A name of our own for a file: letters, digits and dashes only, so no name that came
// from outside can reach another folder or read as a twin ("@2x").
std::string safeName(const std::string& text) {
  std::string out;
  for (unsigned char c : text) out += std::isalnum(c) || c == '-' ? static_cast<char>(c) : '_';
  return out;
}

// The twins of `base` ("<folder>/<id>.png") that are on disk.
std::vector<fs::path> twinsOf(const std::string& base) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (int f : engine::twins::kFactors) {
    const fs::path p = engine::twins::name(base, f);
    if (fs::is_regular_file(p, ec)) out.push_back(p);
  }
  return out;
}

void removeTwins(engine::Platform& platform, const std::string& base) {
  for (const auto& p : twinsOf(base)) platform.removeFile(p.string());
}

// Tells viewers the sheet's size, so they print it across the paper rather than at 96
// dots an inch. Replaces the file whole.
bool markSheetSize(const std::string& path, std::string* why) {
  std::vector<uint8_t> png;
  {
    std::ifstream in(path, std::ios::binary);
    png.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::string part = path + ".part";
  std::error_code ec;
  bool ok = engine::setPngDensity(png, OwnPictures::kPrintPixelsPerMetre);
  if (ok) {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    ok = static_cast<bool>(out.flush());
  }
  if (ok) fs::rename(part, path, ec);
  if (!ok || ec) {
    fs::remove(part, ec);
    if (why) *why = "The page to print could not be written.";
    return false;
  }
  return true;
}

}  // namespace

OwnPictures::OwnPictures(engine::Platform& platform) : platform_(platform) {}

OwnPictures::~OwnPictures() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

std::string OwnPictures::folder() const {
  const std::string data = platform_.dataFolder();
  return data.empty() ? "" : data + "/pictures";
}

void OwnPictures::post(std::function<void()> job) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // The browser build has no threads: the page reads a photo on its own and hands the
  // game a picture small enough to cut at once.
  job();
#else
  std::lock_guard lock(mutex_);
  jobs_.push_back(std::move(job));
  if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
  wake_.notify_all();
#endif
}

void OwnPictures::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    // A game that ends lets the work not yet begun go: it is made again next time.
    if (stopping_ || jobs_.empty()) {
      idle_.notify_all();
      return;
    }
    auto job = std::move(jobs_.front());
    jobs_.pop_front();
    running_ = true;
    lock.unlock();
    job();
    lock.lock();
    running_ = false;
    idle_.notify_all();
  }
}

bool OwnPictures::busy() const {
  std::lock_guard lock(mutex_);
  return running_ || !jobs_.empty();
}

void OwnPictures::settle(bool wait) {
  std::vector<std::function<void()>> done;
  {
    std::unique_lock lock(mutex_);
    if (wait) idle_.wait(lock, [this] { return !running_ && jobs_.empty(); });
    done.swap(finished_);
  }
  for (auto& fn : done) fn();
}

bool OwnPictures::makePuzzle(const engine::Pixels& upright, const std::string& id,
                             std::string* why) {
  const std::string dir = folder();
  std::error_code ec;
  if (dir.empty() || (fs::create_directories(dir, ec), !fs::is_directory(dir, ec))) {
    if (why) *why = "There is no folder to keep the picture in.";
    return false;
  }
  const auto square = engine::middleSquare(upright);
  // The board shows the 624 unit picture at half its size: a pixel for every device pixel
  // there, and never more than the picture has.
  const float scale = scale_;
  const int pictureFactor = engine::twins::sharpFactor(scale / 2);
  const int cardFactor = engine::twins::sharpFactor(scale);
  const int side = static_cast<int>(kPictureUnits) * pictureFactor;
  const std::string base = dir + "/" + id + ".png", card = dir + "/" + id + kCard + ".png";
  removeTwins(platform_, base);
  removeTwins(platform_, card);
  const auto picture = engine::resized(square, side, side);
  // The card last: a picture counts as ready once its card is there.
  return platform_.writePicture(picture, engine::twins::name(base, pictureFactor), why) &&
         platform_.writePicture(ownCard(square, cardFactor), engine::twins::name(card, cardFactor),
                                why);
}

void OwnPictures::refresh() {
  post([this] {
    const std::string dir = folder();
    if (dir.empty()) return;
    std::vector<std::string> kept;
    for (const auto& source : platform_.savedPictures()) {
      const std::string id = "d-" + safeName(fs::path(source).stem().string());
      kept.push_back(id);
      if (!twinsOf(dir + "/" + id + kCard + ".png").empty()) continue;
      std::string why;
      auto pixels = platform_.readPicture(source, 4096, &why);
      if (!pixels) {
        engine::log::warn("own pictures: a saved drawing cannot be read (" + why + ")");
        continue;
      }
      if (!makePuzzle(*pixels, id, &why)) {
        engine::log::warn("own pictures: cannot keep a drawing's puzzle: " + why);
        continue;
      }
      // A drawing counts from when it was saved, not from when its puzzle was made.
      std::error_code ec;
      const auto when = fs::last_write_time(source, ec);
      if (!ec)
        for (const auto& base : {dir + "/" + id + ".png", dir + "/" + id + kCard + ".png"})
          for (const auto& p : twinsOf(base)) fs::last_write_time(p, when, ec);
    }
    importFolder();
    // Puzzles of drawings no longer in the pictures folder go with them.
    for (const auto& own : list())
      if (!own.photo && std::find(kept.begin(), kept.end(), own.id) == kept.end()) {
        removeTwins(platform_, own.card);
        removeTwins(platform_, own.picture);
      }
  });
}

// Photos a grown-up put in the photos folder by hand, each made a puzzle once: named by
// its file's name and size, and not again after it has been taken away.
void OwnPictures::importFolder() {
  const std::string from = platform_.photosFolder(), dir = folder();
  if (from.empty() || dir.empty()) return;
  std::error_code ec;
  for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    const std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.' || it->is_symlink(kind) || !it->is_regular_file(kind))
      continue;
    const auto size = it->file_size(kind);
    if (kind) continue;
    const std::string id =
        "p-f-" + safeName(it->path().stem().string()) + "-" + std::to_string(size);
    if (!twinsOf(dir + "/" + id + kCard + ".png").empty() || fs::exists(dir + "/" + id + ".gone"))
      continue;
    std::string why;
    auto pixels = platform_.readPicture(it->path().string(), longestPhoto(), &why);
    if (!pixels || !makePuzzle(*pixels, id, &why))
      engine::log::warn("own pictures: " + name + " in the photos folder: " + why);
  }
}

void OwnPictures::setScale(float pixelsPerUnit) {
  scale_ = pixelsPerUnit;
  platform_.setPhotoSide(static_cast<int>(kPictureUnits) * engine::twins::sharpFactor(scale_ / 2));
}

int OwnPictures::longestPhoto() const {
  // Enough pixels for the sharpest board this screen shows, whatever part the square is.
  return static_cast<int>(kPictureUnits) * engine::twins::sharpFactor(scale_ / 2) * 3;
}

void OwnPictures::addPhoto(const std::string& path, Done done) {
  post([this, path, done = std::move(done)] {
    std::string why;
    auto pixels = platform_.readPicture(path, longestPhoto(), &why);
    bool ok = false;
    if (pixels) {
      const auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
      static std::atomic<int> serial{0};
      ok = makePuzzle(*pixels, "p-" + std::to_string(stamp) + "-" + std::to_string(++serial), &why);
    }
    std::lock_guard lock(mutex_);
    finished_.push_back([done, ok, why] {
      if (done) done(ok, why);
    });
  });
}

bool OwnPictures::removePhoto(const std::string& id) {
  for (const auto& own : list())
    if (own.photo && own.id == id) {
      removeTwins(platform_, own.card);
      removeTwins(platform_, own.picture);
      if (id.rfind("p-f-", 0) == 0) {
        // The grown-up's own file stays where it is; only its puzzle goes, for good.
        std::ofstream gone(folder() + "/" + id + ".gone");
      }
      return true;
    }
  return false;
}

bool OwnPictures::removeDrawing(const std::string& id) {
  if (!platform_.ownsSavedPictures()) return false;
  for (const auto& saved : platform_.savedPictures())
    if ("d-" + safeName(fs::path(saved).stem().string()) == id) {
      platform_.removeFile(saved);
      for (const auto& own : list())
        if (own.id == id) {
          removeTwins(platform_, own.card);
          removeTwins(platform_, own.picture);
        }
      return true;
    }
  return false;
}

void OwnPictures::printPage(const std::string& kind, const std::string& source, Done done) {
  std::string from;
  if (kind == "page") {
    int n = 0;
    for (char c : source) n = c >= '0' && c <= '9' && n < 100 ? n * 10 + (c - '0') : 1000;
    // The line art at the most pixels it ships with: 3990 x 2520 at 7 pixels a unit.
    const std::string art = "coloringbook/images/colorimage" + std::to_string(n) + ".png";
    std::error_code ec;
    if (n >= 1 && n <= 12 && assetPath_)
      for (auto f = engine::twins::kFactors.rbegin(); f != engine::twins::kFactors.rend(); ++f)
        if (fs::is_regular_file(assetPath_(engine::twins::name(art, *f)), ec)) {
          from = assetPath_(engine::twins::name(art, *f));
          break;
        }
  } else {
    for (const auto& saved : platform_.savedPictures())
      if ("d-" + safeName(fs::path(saved).stem().string()) == source) from = saved;
  }
  const std::string out =
      platform_.dataFolder().empty()
          ? ""
          : platform_.dataFolder() + "/print/" + safeName(kind + "-" + source) + ".png";
  const bool page = kind == "page";
  post([this, from, out, page, done = std::move(done)] {
    std::string why = "There is no such page.";
    bool ok = false;
    if (!from.empty() && !out.empty()) {
      std::error_code ec;
      fs::create_directories(fs::path(out).parent_path(), ec);
      if (auto art = platform_.readPicture(from, 4096, &why)) {
        // A page's line art runs past the 480 x 320 screen it is coloured on, to 570 x 360;
        // the paper gets what the child sees.
        if (page)
          *art = engine::cutOut(*art, art->width * 45 / 570, art->height * 20 / 360,
                                art->width * 480 / 570, art->height * 320 / 360);
        ok = platform_.writePicture(
                 engine::onPaper(*art, kPrintWidth, kPrintHeight, kPrintWidth / 24), out, &why) &&
             markSheetSize(out, &why);
      }
    }
    std::lock_guard lock(mutex_);
    finished_.push_back([done, ok, out, why] {
      if (done) done(ok, ok ? out : why);
    });
  });
}

std::vector<OwnPicture> OwnPictures::list() const {
  const std::string dir = folder();
  struct Found {
    OwnPicture own;
    fs::file_time_type when;
  };
  std::vector<Found> found;
  std::error_code ec;
  const std::string suffix = std::string(kCard) + ".png";
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    // Only the card's plain name counts once: its twins carry "@Nx" before ".png".
    const std::string name = it->path().filename().string();
    const auto at = name.rfind(kCard);
    if (at == std::string::npos || name.size() < 2 || !(name[0] == 'd' || name[0] == 'p') ||
        name[1] != '-')
      continue;
    const std::string id = name.substr(0, at);
    const std::string card = dir + "/" + id + suffix, picture = dir + "/" + id + ".png";
    if (engine::twins::name(card, engine::twins::factorOf(name)) != it->path().string()) continue;
    if (twinsOf(picture).empty()) continue;
    if (std::any_of(found.begin(), found.end(), [&](const Found& f) { return f.own.id == id; }))
      continue;
    std::error_code t;
    found.push_back({{id, picture, card, name[0] == 'p'}, it->last_write_time(t)});
  }
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.when != b.when ? a.when > b.when : a.own.id > b.own.id;
  });
  std::vector<OwnPicture> out;
  for (auto& f : found) out.push_back(std::move(f.own));
  return out;
}

}  // namespace tilly
