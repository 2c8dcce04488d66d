#include "engine/backend/sdl_free/kept_pictures.hpp"

#include <filesystem>
#include <system_error>

namespace engine {

std::vector<std::string> savedPicturesIn(const std::string& folder, const std::string& game) {
  std::vector<std::string> out;
  std::error_code ec;
  const std::string prefix = game + " ";
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= prefix.size() + 4 || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - 4, 4, ".png") != 0)
      continue;
    std::error_code kind;
    if (it->is_symlink(kind) || !it->is_regular_file(kind)) continue;
    out.push_back(it->path().string());
  }
  return out;
}

std::string dataPathFor(const std::string& folder, const char* xdgDataHome,
                        const std::string& home) {
  if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/" + folder;
  return home + "/.local/share/" + folder;
}

}  // namespace engine
