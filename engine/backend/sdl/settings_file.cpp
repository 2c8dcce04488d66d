/*
 * Builds the path of a small settings file, reads it and replaces it through POSIX calls. The path
 * comes from strings the caller passes in; the environment is not read here. A file that cannot be
 * opened reads as empty text, while a failed write returns false with a reason in `why`, which may
 * be null.
 */
#include "engine/backend/sdl/settings_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {
namespace {

// A few lines of "name=value"; anything bigger is not ours.
constexpr off_t kLargest = 4096;

// Reads errno, so call it before anything else can overwrite the failed call's code.
std::string reason(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

}  // namespace

std::string settingsPathFor(const std::string& folder, const char* xdgConfigHome,
                            const std::string& home) {
  const std::string base =
      xdgConfigHome && xdgConfigHome[0] == '/' ? std::string(xdgConfigHome) : home + "/.config";
  return base + "/" + folder + "/settings";
}

std::string readSettingsFile(const std::string& path) {
  // O_NONBLOCK keeps a FIFO at this path from blocking the open before fstat can reject it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return "";
  struct stat st {};
  std::string text;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kLargest) {
    text.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < text.size()) {
      const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    // A file that shrank after fstat ends the loop early; this drops the unread zero bytes.
    text.resize(got);
  }
  ::close(fd);
  return text;
}

bool writeSettingsFile(const std::string& path, const std::string& text, std::string* why) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  if (ec) {
    if (why) *why = "cannot make " + target.parent_path().string() + ": " + ec.message();
    return false;
  }
  // Same folder means same filesystem, which rename needs; mkstemp fills in the X's in place.
  std::string temp = path + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    if (why) *why = reason("cannot write beside", path);
    return false;
  }
  bool ok = true;
  size_t done = 0;
  while (ok && done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      ok = false;
    else
      done += static_cast<size_t>(n);
  }
  // Synced before the rename, so the new name never points at unwritten data after a crash.
  if (ok && ::fsync(fd) != 0) ok = false;
  // Comes before close, which could change errno.
  if (!ok && why) *why = reason("cannot write", temp);
  if (::close(fd) != 0 && ok) {
    ok = false;
    if (why) *why = reason("cannot write", temp);
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    if (why) *why = reason("cannot replace", path);
  }
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace engine
