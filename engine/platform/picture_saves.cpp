#include "engine/platform/picture_saves.hpp"

#include <atomic>
#include <system_error>
#include <thread>

namespace engine {

struct PictureSaves::Save {
  Pixels pixels;
  Done done;
  SaveResult result;
  std::atomic<bool> finished{false};
  std::thread writer;
};

PictureSaves::PictureSaves(Platform& platform) : platform_(platform) {}

PictureSaves::~PictureSaves() {
  for (auto& s : saves_)
    if (s->writer.joinable()) s->writer.join();
}

void PictureSaves::start(Pixels pixels, Done done) {
  auto save = std::make_unique<Save>();
  save->pixels = std::move(pixels);
  save->done = std::move(done);
  Save& s = *save;
  auto write = [this, &s] {
    {
      std::lock_guard<std::mutex> one(writing_);
      s.result = platform_.savePicture(s.pixels);
    }
    s.pixels = {};  // the picture's memory goes as soon as the file is written
    s.finished.store(true, std::memory_order_release);
  };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // The browser build has no threads (and no exceptions to say so): the page hands the
  // picture to the share sheet or a download on its own thread, the game's.
  write();
#else
  try {
    s.writer = std::thread(write);
  } catch (const std::system_error&) {
    write();  // a build without threads writes on the game thread
  }
#endif
  saves_.push_back(std::move(save));
}

void PictureSaves::finish(bool wait) {
  std::vector<std::unique_ptr<Save>> done;
  while (!saves_.empty()) {
    Save& s = *saves_.front();
    if (!wait && !s.finished.load(std::memory_order_acquire)) break;
    if (s.writer.joinable()) s.writer.join();
    if (s.result.later) {
      // The person is still choosing (the share sheet is open): asked again next frame.
      auto answer = platform_.laterAnswer(s.result.later);
      if (!answer) break;
      s.result = std::move(*answer);
    }
    done.push_back(std::move(saves_.front()));
    saves_.erase(saves_.begin());
  }
  // Told after the list is settled: a `done` may start another save.
  for (auto& s : done)
    if (s->done) s->done(s->result);
}

}  // namespace engine
