/*
 * Reads surfaces on worker threads and keeps them until they are taken. An entry goes from Queued
 * through Reading to Read, and a queued one also has its key in queue_; both containers change
 * only under lock_, while workers read files with it released. take() removes the entry and hands
 * its surface over, and surfaces let go or left at the end are freed here.
 */
#include "engine/backend/sdl/picture_reader.hpp"

#include <SDL.h>

#include <algorithm>
#include <system_error>

#include "engine/backend/sdl/surfaces.hpp"

namespace engine {

// At least one file is held: with zero, the loop in ahead() that makes room would never end.
PictureReader::PictureReader(size_t threads, size_t held, size_t bytes)
    : held_(std::max<size_t>(1, held)), bytes_(bytes) {
  for (size_t i = 0; i < threads; ++i) {
    try {
      threads_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
      break;  // no thread to be had: what is asked for is read when it is taken
    }
  }
}

PictureReader::~PictureReader() {
  {
    // Set under the lock, so that a worker about to wait cannot miss it.
    std::lock_guard<std::mutex> g(lock_);
    stopping_ = true;
  }
  queued_.notify_all();
  // Joined before the surfaces are freed, because a worker in the middle of a read still stores
  // its result in entries_.
  for (auto& t : threads_) t.join();
  for (auto& [key, entry] : entries_)
    if (entry.surface) SDL_FreeSurface(entry.surface);
}

SDL_Surface* PictureReader::read(const Key& key) {
  return key.second == Kind::Mask ? loadMaskSurface(key.first) : loadPictureSurface(key.first);
}

void PictureReader::ahead(const std::string& path, Kind kind) {
  {
    std::lock_guard<std::mutex> g(lock_);
    Key key{path, kind};
    auto it = entries_.find(key);
    // One let go while being read is not asked again: it is read when it is taken.
    if (it != entries_.end()) return;
    while (kept() >= held_) dropOldest();
    entries_[key].order = ++asked_;
    queue_.push_back(std::move(key));
  }
  queued_.notify_one();
}

// Lowers kept() by one whenever something is left to drop, which ends the loop in ahead(). With
// two held, asking for a third lets the first go.
void PictureReader::dropOldest() {
  auto oldest = entries_.end();
  for (auto it = entries_.begin(); it != entries_.end(); ++it)
    if (!it->second.dropped &&
        (oldest == entries_.end() || it->second.order < oldest->second.order))
      oldest = it;
  if (oldest == entries_.end()) return;
  switch (oldest->second.state) {
    case State::Queued:
      // Both places must forget the key: a worker finding it in the queue expects its entry to
      // exist.
      std::erase(queue_, oldest->first);
      entries_.erase(oldest);
      break;
    case State::Reading:
      // The worker will look this entry up when its read ends, so it is only marked, and kept()
      // stops counting it.
      oldest->second.dropped = true;
      break;
    case State::Read:
      SDL_FreeSurface(oldest->second.surface);
      entries_.erase(oldest);
      break;
  }
}

bool PictureReader::ready(const std::string& path, Kind kind) const {
  std::lock_guard<std::mutex> g(lock_);
  auto it = entries_.find({path, kind});
  // A file that could not be read counts as ready too, with a null surface.
  return it != entries_.end() && !it->second.dropped && it->second.state == State::Read;
}

size_t PictureReader::waiting() const {
  std::lock_guard<std::mutex> g(lock_);
  return kept();
}

void PictureReader::keepWithinBytes() {
  auto bytesOf = [](const Entry& e) {
    return e.surface ? static_cast<size_t>(e.surface->pitch) * e.surface->h : 0;
  };
  for (;;) {
    size_t total = 0;
    auto oldest = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      // Files still being read have no size yet and are left alone. With a limit of 100 and three
      // read files of 40 each, the total of 120 drops the oldest and leaves 80.
      if (it->second.state != State::Read) continue;
      total += bytesOf(it->second);
      if (oldest == entries_.end() || it->second.order < oldest->second.order) oldest = it;
    }
    // The last one read stays, however large: it was asked for.
    if (total <= bytes_ || oldest == entries_.end() || total == bytesOf(oldest->second)) return;
    SDL_FreeSurface(oldest->second.surface);
    entries_.erase(oldest);
  }
}

size_t PictureReader::kept() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                           [](const auto& e) { return !e.second.dropped; }));
}

// A null result with `asked` true means that the read failed, not that the caller should read the
// file itself.
SDL_Surface* PictureReader::take(const std::string& path, Kind kind, bool* asked) {
  const Key key{path, kind};
  std::unique_lock<std::mutex> g(lock_);
  auto it = entries_.find(key);
  *asked = it != entries_.end() && !it->second.dropped;
  if (!*asked) return nullptr;
  if (it->second.state == State::Queued) {
    // Its turn has not come: reading it here is sooner than waiting for it.
    std::erase(queue_, key);
    // Removed before the lock is released, so that no worker starts the same file.
    entries_.erase(it);
    g.unlock();
    return read(key);
  }
  done_.wait(g, [&] { return entries_.at(key).state == State::Read; });
  it = entries_.find(key);
  SDL_Surface* surface = it->second.surface;
  entries_.erase(it);
  return surface;
}

void PictureReader::work() {
  std::unique_lock<std::mutex> g(lock_);
  for (;;) {
    queued_.wait(g, [&] { return stopping_ || !queue_.empty(); });
    // Files still queued are left unread at the end.
    if (stopping_) break;
    const Key key = queue_.front();
    queue_.pop_front();
    // Marked before the lock is released, so that take() waits for this read instead of starting
    // another.
    entries_.at(key).state = State::Reading;
    g.unlock();
    SDL_Surface* surface = read(key);
    g.lock();
    // The entry is still there: nobody else erases one in the Reading state.
    auto& entry = entries_.at(key);
    if (entry.dropped) {
      if (surface) SDL_FreeSurface(surface);
      entries_.erase(key);
    } else {
      entry.state = State::Read;
      entry.surface = surface;
      keepWithinBytes();
    }
    done_.notify_all();
  }
  SDL_TLSCleanup();  // SDL keeps an error text per thread: let it go before this one ends
}

}  // namespace engine
