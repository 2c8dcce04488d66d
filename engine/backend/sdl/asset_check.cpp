/*
 * Tests game files singly or in bulk, giving each a short problem text, or "" when none was found.
 * The extension picks the test: pictures are decoded in full, sounds must yield a positive length,
 * other types need only be regular files with some content. The bulk check hands out paths through
 * one atomic index, which the calling thread and its helpers share.
 */
#include "engine/backend/sdl/asset_check.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/backend/sdl/sound_file.hpp"

namespace engine {
namespace {

std::string lowerExtension(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext;
}

}  // namespace

std::string assetProblem(const std::string& path) {
  std::error_code ec;
  auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) return "missing";
  if (!std::filesystem::is_regular_file(status)) return "is not a file";
  // The size is asked for first, which sets ec, so a failed query counts as empty too.
  if (std::filesystem::file_size(path, ec) == 0 || ec) return "is empty";
  const std::string ext = lowerExtension(path);
  if (ext == ".png" || ext == ".jpg" || ext == ".jpeg") {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return std::string("cannot be decoded (") + IMG_GetError() + ")";
    bool blank = s->w <= 0 || s->h <= 0;
    SDL_FreeSurface(s);
    return blank ? "has no pixels" : "";
  }
  if (ext == ".wav" || ext == ".mp3" || ext == ".ogg" || ext == ".opus") {
    auto length = soundLengthOfFile(path);
    if (!length || *length <= 0) return "is not a sound we can play";
  }
  return "";
}

std::vector<std::string> assetProblems(const std::vector<std::string>& paths) {
  std::vector<std::string> problems(paths.size());
  if (paths.empty()) return problems;
  problems[0] = assetProblem(paths[0]);  // sets up the decoders before the threads share them
  std::atomic<size_t> next{1};
  auto work = [&] {
    // Each index is claimed once, so no two threads write the same slot and the vector needs no
    // lock.
    for (size_t i; (i = next++) < paths.size();) problems[i] = assetProblem(paths[i]);
  };
  // An unknown core count comes as 0 and is raised to 1: the caller then works alone. With 4
  // cores, 3 helpers start.
  size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
  std::vector<std::thread> pool;
  for (size_t k = 1; k < threads; ++k)
    pool.emplace_back([&] {
      work();
      SDL_TLSCleanup();  // SDL's per-thread error text, kept for threads it did not start
    });
  work();
  for (auto& t : pool) t.join();
  return problems;
}

}  // namespace engine
