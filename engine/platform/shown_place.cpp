// How a saved picture's place is told to a person: the folders a file manager shows from
// the home folder, not the path a program uses.
#include <string>

#include "engine/platform/platform.hpp"

namespace engine {

std::string shownPlace(const std::string& file, const std::string& home) {
  std::string base = home;
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  if (base.size() <= 1 || file.size() <= base.size() + 1 ||
      file.compare(0, base.size(), base) != 0 || file[base.size()] != '/')
    return file;
  std::string shown;
  size_t from = base.size() + 1;
  while (from < file.size()) {
    size_t end = file.find('/', from);
    if (end == std::string::npos) end = file.size();
    if (end > from) {
      if (!shown.empty()) shown += " \u203a ";
      shown.append(file, from, end - from);
    }
    from = end + 1;
  }
  return shown;
}

}  // namespace engine
