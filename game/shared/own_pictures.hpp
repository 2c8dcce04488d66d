// The child's own pictures: the drawings saved from the colouring book and the photos a
// grown-up added, each kept as a puzzle picture and a carousel card in the game's data
// folder ("pictures/"). Making them (reading, cutting, writing) runs on a worker thread,
// never in a frame; the game thread hears of the results when it settles the work.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/platform.hpp"

namespace tilly {

struct OwnPicture {
  std::string id;       // "d-..." a drawing, "p-..." a photo
  std::string picture;  // the puzzle's picture, 624 units square (a file name with twins)
  std::string card;     // the carousel card, 512 x 256 units
  bool photo = false;
};

class OwnPictures {
 public:
  using Done = std::function<void(bool ok, const std::string& why)>;

  explicit OwnPictures(engine::Platform& platform);
  ~OwnPictures();  // lets the work under way finish, drops what has not begun; tells no one
  OwnPictures(const OwnPictures&) = delete;
  OwnPictures& operator=(const OwnPictures&) = delete;

  // The screen the pictures are made sharp for, in device pixels a content unit.
  void setScale(float pixelsPerUnit);

  // Makes the pictures of saved drawings that have none yet and lets go of those whose
  // drawing has gone. Off the game thread.
  void refresh();
  // Makes a photo (an absolute path) into a puzzle: turned upright, cut to its middle
  // square, kept at the sharpness the screen needs. `done` comes on the game thread, in
  // settle(), with the grown-up's word when the photo is refused.
  void addPhoto(const std::string& path, Done done);
  // Takes a photo away for good; false when there is no such photo. A photo that came
  // from the photos folder stays there, and is not made into a puzzle again.
  bool removePhoto(const std::string& id);
  // Takes a drawing's puzzle away with the game's own copy of the drawing, where the game
  // keeps one (the browser); false where the drawing is the person's file (the desktop's
  // pictures folder: its puzzle goes when the file does) or there is no such drawing.
  bool removeDrawing(const std::string& id);

  // A page to print: a colouring page's line art ("page", its number) or a drawing ("drawing",
  // its id), laid on a landscape sheet sharp enough for paper (kPrintWidth x kPrintHeight:
  // 205 dots an inch across A4, 200 up a US Letter sheet). `done` gets the PNG file.
  static constexpr int kPrintWidth = 2400, kPrintHeight = 1700;
  // The sheet's pixels a metre, told in the PNG: 296.5 x 210 mm, within A4 both ways (a
  // viewer fits it to a Letter sheet).
  static constexpr uint32_t kPrintPixelsPerMetre = 8096;
  void printPage(const std::string& kind, const std::string& source, Done done);
  // Where the assets lie, for the line art of the pages to print.
  void setAssets(std::function<std::string(const std::string&)> pathOf) {
    assetPath_ = std::move(pathOf);
  }

  // Runs the `done` of finished work; with `wait`, waits for all work first.
  void settle(bool wait);
  bool busy() const;

  // The pictures ready now, newest first.
  std::vector<OwnPicture> list() const;
  std::string folder() const;  // "" without a data folder

 private:
  void post(std::function<void()> job);
  void work();
  bool makePuzzle(const engine::Pixels& upright, const std::string& id, std::string* why);

  void importFolder();
  int longestPhoto() const;
  engine::Platform& platform_;
  std::function<std::string(const std::string&)> assetPath_;
  std::atomic<float> scale_{2};  // set on the game thread, read by the worker
  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::function<void()>> finished_;  // to run on the game thread
  bool running_ = false, stopping_ = false;
  std::thread worker_;
};

}  // namespace tilly
