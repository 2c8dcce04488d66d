/*
 * Lists, writes and prunes a game's saved pictures, with the file name as the only record of whose
 * they are. keepDrawingCopy finds a free name, writes the bytes under a temporary one and renames
 * it, then uses savedPicturesIn to gather the copies and removes those beyond the limit. A failed
 * write returns before any pruning, so it costs no older copy. dataPathFor only builds a path and
 * touches no file.
 */
#include "engine/backend/sdl_free/kept_pictures.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine {

std::vector<std::string> savedPicturesIn(const std::string& folder, const std::string& game) {
  std::vector<std::string> out;
  std::error_code ec;
  const std::string prefix = game + " ";
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Something must stand between prefix and ending: for game "Zoo", "Zoo 1.png" (9 characters)
    // passes and "Zoo .png" (8) does not. The length test also keeps the position for compare from
    // going below zero.
    if (name.size() <= prefix.size() + 4 || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - 4, 4, ".png") != 0)
      continue;
    std::error_code kind;
    if (it->is_symlink(kind) || !it->is_regular_file(kind)) continue;
    out.push_back(it->path().string());
  }
  return out;
}

KeptCopy keepDrawingCopy(const std::string& folder, const std::string& game,
                         const std::string& stem, const std::vector<uint8_t>& png, size_t most) {
  namespace fs = std::filesystem;
  KeptCopy kept;
  std::error_code ec;
  fs::create_directories(folder, ec);
  std::string file = folder + "/" + stem + ".png";
  for (int n = 2; fs::exists(file, ec) && n < 1000; ++n)
    file = folder + "/" + stem + " (" + std::to_string(n) + ").png";
  const std::string part = file + ".part";
  // The search for a free name stops after 999, so this second look keeps the rename from
  // replacing an existing picture.
  bool ok = !png.empty() && !fs::exists(file, ec);
  if (ok) {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    ok = static_cast<bool>(out.flush());
  }
  if (ok) fs::rename(part, file, ec);
  if (!ok || ec) {
    fs::remove(part, ec);
    return kept;
  }
  kept.file = file;

  // The newest first: by the time each was written, then by name.
  struct Copy {
    std::string path;
    fs::file_time_type when;
  };
  std::vector<Copy> copies;
  for (auto& path : savedPicturesIn(folder, game)) {
    std::error_code t;
    const auto when = fs::last_write_time(path, t);
    copies.push_back({std::move(path), when});
  }
  std::sort(copies.begin(), copies.end(), [&](const Copy& a, const Copy& b) {
    // The copy just written goes first whatever its time stamp, so a coarse or changed clock does
    // not make it the one dropped.
    if (a.path == file || b.path == file) return a.path == file && b.path != file;
    return a.when != b.when ? a.when > b.when : a.path > b.path;
  });
  // With a limit of 3 and five copies, indexes 3 and 4 go. A limit of 0 is treated as 1, which
  // spares the new copy.
  for (size_t i = std::max<size_t>(most, 1); i < copies.size(); ++i)
    if (fs::remove(copies[i].path, ec)) kept.dropped.push_back(copies[i].path);
  return kept;
}

std::string dataPathFor(const std::string& folder, const char* xdgDataHome,
                        const std::string& home) {
  if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/" + folder;
  return home + "/.local/share/" + folder;
}

}  // namespace engine
