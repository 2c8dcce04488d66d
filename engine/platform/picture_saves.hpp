// Pictures being stored off the game thread: encoding and writing a full-screen PNG takes
// longer than a frame may, so the game goes on while a worker writes, and hears of each
// result on its own thread, at the start of a later frame; a save the system answers later
// (the browser's share sheet) is told once it has answered.
#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/platform/platform.hpp"

namespace engine {

class PictureSaves {
 public:
  using Done = std::function<void(const SaveResult&)>;
  explicit PictureSaves(Platform& platform);
  // Waits for the writers; tells no one.
  ~PictureSaves();
  PictureSaves(const PictureSaves&) = delete;
  PictureSaves& operator=(const PictureSaves&) = delete;

  void start(Pixels pixels, Done done);
  // Calls `done` of the saves that have finished, in the order they were started; with
  // `wait`, waits for every save under way first.
  void finish(bool wait);
  size_t underWay() const { return saves_.size(); }

 private:
  struct Save;
  Platform& platform_;
  std::mutex writing_;  // one picture at a time: platforms keep lists of what they saved
  std::vector<std::unique_ptr<Save>> saves_;
};

}  // namespace engine
