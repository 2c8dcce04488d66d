// Pages being kept off the game thread: a big drawing's record takes longer to write than a
// frame may, so a worker writes while the game plays on. Only the newest record of a page
// matters: one still waiting is replaced by a newer one, never written in vain.
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "engine/platform/platform.hpp"

namespace engine {

class PageWrites {
 public:
  // Makes a page's record on the worker, so the game thread only hands over what it is
  // made of; nothing when it turns out not to be worth writing (what it stood for is gone).
  using Record = std::function<std::optional<std::string>()>;
  explicit PageWrites(Platform& platform);
  // Writes what is still waiting, then ends the worker: a game closed keeps its pages.
  ~PageWrites();
  PageWrites(const PageWrites&) = delete;
  PageWrites& operator=(const PageWrites&) = delete;

  void keep(const std::string& name, Record record);
  // Waits until every record handed over has been written or has failed.
  void finish();
  // Is a record still waiting or being written?
  bool underWay();

 private:
  void work();

  Platform& platform_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::pair<std::string, Record>> waiting_;
  bool writing_ = false, ending_ = false;
  bool toldOfFailure_ = false;  // a full disk is said once, not at every stroke
  std::thread worker_;
};

}  // namespace engine
