#include "engine/backend/sdl/asset_check.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <mutex>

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
  if (!std::filesystem::is_regular_file(status)) return "not a file";
  if (std::filesystem::file_size(path, ec) == 0 || ec) return "empty";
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

}  // namespace engine
