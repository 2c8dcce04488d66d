// A folder of a test's own under /tmp, removed with everything in it when the test ends;
// environment variables set for a while; a HOME of a test's own.
#pragma once
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tilly::testing {

struct TempFolder {
  std::string path;

  // The folder's name starts with `name` (/tmp/name-XXXXXX), so one left by a test that was
  // killed says whose it is.
  explicit TempFolder(const std::string& name) {
    std::string pattern = "/tmp/" + name + "-XXXXXX";
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~TempFolder() {
    if (!path.empty()) std::filesystem::remove_all(path);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Where `name` is (or would be) in the folder.
  std::string at(const std::string& name) const {
    return (std::filesystem::path(path) / name).string();
  }
  std::string bytesOf(const std::string& name) const {
    std::ifstream in(at(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Writes `bytes` to `name`; its path.
  std::string put(const std::string& name, const std::string& bytes) const {
    std::ofstream(at(name), std::ios::binary) << bytes;
    return at(name);
  }
  // The names of everything below the folder, sorted.
  std::vector<std::string> files() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(path))
      out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
};

// Environment variables set for the life of the value, then put back as they were.
class ScopedEnvironment {
 public:
  ScopedEnvironment() = default;
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
  ~ScopedEnvironment() {
    for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) {
      if (it->second)
        setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        unsetenv(it->first.c_str());
    }
  }
  void set(const std::string& name, const std::string& value) {
    keep(name);
    setenv(name.c_str(), value.c_str(), 1);
  }
  void unset(const std::string& name) {
    keep(name);
    unsetenv(name.c_str());
  }

 private:
  void keep(const std::string& name) {
    const char* was = std::getenv(name.c_str());
    kept_.emplace_back(name, was ? std::optional<std::string>(was) : std::nullopt);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> kept_;
};

// A HOME of a test's own, with the XDG data and settings folders in it: a desktop game
// run in the test's process keeps its pages and settings there, not in the user's.
struct TempHome {
  TempFolder folder;
  ScopedEnvironment environment;
  explicit TempHome(const std::string& name) : folder(name) {
    environment.set("HOME", folder.path);
    environment.set("XDG_DATA_HOME", folder.at(".local/share"));
    environment.set("XDG_CONFIG_HOME", folder.at(".config"));
  }
};

}  // namespace tilly::testing
