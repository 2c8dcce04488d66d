/*
 * Resolves a game name through its alias to a path under the root and runs the disk checks on that
 * path, so aliases must be set before exists() or missing() can take them into account.
 */
#include "engine/core/asset_files.hpp"

#include <filesystem>
#include <system_error>

namespace engine {

std::string AssetFiles::shipped(const std::string& name) const {
  auto it = aliases_.find(name);
  return it == aliases_.end() ? name : it->second;
}

void AssetFiles::aliasShipped(const std::vector<std::string>& names,
                              const std::function<std::string(const std::string&)>& shippedFor) {
  if (!shippedFor) return;
  for (const auto& name : names)
    if (auto file = shippedFor(name); file != name) setAlias(name, std::move(file));
}

std::string AssetFiles::path(const std::string& name) const {
  const std::string file = shipped(name);
  // A name starting with '/' skips the root.
  if (root_.empty() || (!file.empty() && file.front() == '/')) return file;
  if (root_.back() == '/') return root_ + file;
  return root_ + "/" + file;
}

bool AssetFiles::exists(const std::string& name) const {
  std::error_code ec;
  return std::filesystem::is_regular_file(path(name), ec);
}

std::vector<std::string> AssetFiles::missing(const std::vector<std::string>& names) const {
  std::vector<std::string> out;
  for (const auto& name : names) {
    std::error_code ec;
    const auto p = path(name);
    // On failure file_size returns a huge value, not 0, so ec, read last, catches a file that
    // vanished in between.
    if (!std::filesystem::is_regular_file(p, ec) || std::filesystem::file_size(p, ec) == 0 || ec)
      out.push_back(name);
  }
  return out;
}

}  // namespace engine
