// The desktop's own file chooser for photos, through the XDG desktop portal on the session
// bus (org.freedesktop.portal.FileChooser.OpenFile): it runs outside the game, so a
// sandboxed or a plain desktop shows the chooser its user knows, and the game only gets
// the files picked. The answer is awaited on a thread of its own, never in a frame.
#pragma once
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class PortalChooser {
 public:
  PortalChooser() = default;
  ~PortalChooser();  // a chooser still open is left to the desktop; its answer is dropped
  PortalChooser(const PortalChooser&) = delete;
  PortalChooser& operator=(const PortalChooser&) = delete;

  // False when the session has no portal (or one chooser is open already): the caller
  // offers another way. `chosen` runs on the chooser's thread with the local paths picked.
  bool choose(const std::string& title, std::function<void(std::vector<std::string>)> chosen);

 private:
  std::thread waiting_;
  std::atomic<bool> stop_{false}, open_{false};
};

// The local path of a "file://" address, its %-escapes decoded; "" for anything else.
std::string pathOfFileUri(const std::string& uri);

}  // namespace engine
