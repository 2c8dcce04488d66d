/*
 * Finds, reads and replaces single page files in the user's data folder. A write goes into a
 * temporary file in the page's own folder, since a rename works only within one file system, and
 * the page itself changes in that last rename alone. A return before it leaves the old page, and
 * TempFile's destructor removes the unfinished copy.
 */
#include "engine/backend/sdl_free/page_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/backend/sdl_free/temp_files.hpp"

namespace engine {

std::string pagesFolderFor(const std::string& folder, const char* xdgDataHome,
                           const std::string& home) {
  const std::string base =
      xdgDataHome && xdgDataHome[0] == '/' ? std::string(xdgDataHome) : home + "/.local/share";
  return base + "/" + folder + "/pages";
}

std::optional<std::string> readPageFile(const std::string& path, size_t largest) {
  // A link is not read through: what it points at is not one of our pages.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<std::string> bytes;
  // The open descriptor is checked, not the path, so the test holds for the very file that is
  // read. O_NONBLOCK keeps the open from hanging on a pipe. An empty regular file gives an empty
  // string, not nothing.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    bytes.emplace();
    bytes->resize(std::min(static_cast<size_t>(st.st_size), largest));
    size_t got = 0;
    while (got < bytes->size()) {
      const ssize_t n = ::read(fd, bytes->data() + got, bytes->size() - got);
      if (n < 0 && errno == EINTR) continue;
      // End of file or an error ends the reading, and the resize below trims to what came: 100
      // bytes expected and 60 read give 60.
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    bytes->resize(got);
  }
  ::close(fd);
  return bytes;
}

namespace {
std::string reason(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}
}  // namespace

bool writePageFile(const std::string& path, const std::string& record, std::string* why) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    if (why) *why = path + " is " + fileKind(st.st_mode) + ", not a page";
    return false;
  }
  const std::string folder = std::filesystem::path(path).parent_path().string();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    if (why) *why = "cannot make " + folder + ": " + ec.message();
    return false;
  }
  removeStaleTempFiles(folder);
  TempFile temp;
  if (!makeTempFile(folder, 0600, temp, why)) return false;
  size_t done = 0;
  while (done < record.size()) {
    const ssize_t n = ::write(temp.fd, record.data() + done, record.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (why) *why = reason("cannot write", temp.path);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  // Synced before the rename: a machine switched off keeps the old page or the new.
  const bool synced = ::fsync(temp.fd) == 0;
  const int fd = temp.fd;
  // Cleared before the close so that the destructor does not close the same number again, which
  // another thread may have been given by then.
  temp.fd = -1;
  if (::close(fd) != 0 || !synced) {
    if (why) *why = reason("cannot write", temp.path);
    return false;
  }
  if (::rename(temp.path.c_str(), path.c_str()) != 0) {
    if (why) *why = reason("cannot replace", path);
    return false;
  }
  temp.keep = true;
  return true;
}

}  // namespace engine
