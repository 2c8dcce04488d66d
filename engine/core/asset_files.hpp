// Where the game's pictures and sounds lie. Names are the game's own ("sounds/Ingame.mp3");
// an alias maps a name to the file actually shipped (a container the decoder can read).
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class AssetFiles {
 public:
  explicit AssetFiles(std::string root = "") : root_(std::move(root)) {}
  const std::string& root() const { return root_; }
  void setAlias(const std::string& name, const std::string& shipped) { aliases_[name] = shipped; }
  // Aliases every name whose shipped file `shippedFor` says is another one.
  void aliasShipped(const std::vector<std::string>& names,
                    const std::function<std::string(const std::string&)>& shippedFor);
  std::string shipped(const std::string& name) const;  // the alias, or the name itself
  std::string path(const std::string& name) const;     // absolute path of the shipped file
  bool exists(const std::string& name) const;
  // Names whose shipped file is missing or empty, in the given order.
  std::vector<std::string> missing(const std::vector<std::string>& names) const;

 private:
  std::string root_;
  std::map<std::string, std::string> aliases_;
};

}  // namespace engine
