// Picture files read on threads of their own, ahead of the frames that load them: a scene
// asks for the pictures it will show as it is entered (or a step before), and the frame
// that builds it finds them read. Only the reading happens here: textures are made on the
// game thread, so whether a file was read ahead changes the time a frame takes, never what
// it shows.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace engine {

class PictureReader {
 public:
  // How a file becomes a surface (surfaces.hpp): a picture to upload, or a mask.
  enum class Kind { Picture, Mask };
  // At most `held` files are kept read or waiting, and no more than `bytes` of pixels read;
  // `threads` read them.
  PictureReader(size_t threads, size_t held, size_t bytes);
  ~PictureReader();  // ends the reading; frees what was never taken
  PictureReader(const PictureReader&) = delete;
  PictureReader& operator=(const PictureReader&) = delete;

  // Starts reading `path` unless it is read or being read already. Past `held` files, the
  // one asked for longest ago is let go (a scene asked for more than it showed).
  void ahead(const std::string& path, Kind kind);
  // The file's surface (the caller frees it), waited for while it is being read and read
  // here when its turn has not come; `asked` is false (and nullptr returned) when it was
  // never asked for, and the caller reads it as it would have.
  SDL_Surface* take(const std::string& path, Kind kind, bool* asked);
  // True once the file asked for is read and waits to be taken.
  bool ready(const std::string& path, Kind kind) const;
  // Files asked for and not yet taken.
  size_t waiting() const;

 private:
  enum class State { Queued, Reading, Read };
  struct Entry {
    State state = State::Queued;
    SDL_Surface* surface = nullptr;
    bool dropped = false;  // let go while being read: the reader frees it
    unsigned long order = 0;
  };
  using Key = std::pair<std::string, Kind>;
  static SDL_Surface* read(const Key& key);
  void work();
  // With the lock held: let go of the file asked for longest ago; count those kept.
  void dropOldest();
  size_t kept() const;
  void keepWithinBytes();  // lock held: lets go of the oldest read files past bytes_
  const size_t held_, bytes_;
  mutable std::mutex lock_;
  std::condition_variable queued_, done_;
  std::map<Key, Entry> entries_;
  std::deque<Key> queue_;
  unsigned long asked_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace engine
