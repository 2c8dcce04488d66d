/*
 * Works out where the kept pages live and reads one page file into memory, up to a byte limit.
 */
#include "engine/backend/sdl/page_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace engine {

std::string pagesFolderFor(const std::string& folder, const char* xdgDataHome,
                           const std::string& home) {
  // A relative or empty value counts as unset, and the path under home is used.
  const std::string base =
      xdgDataHome && xdgDataHome[0] == '/' ? std::string(xdgDataHome) : home + "/.local/share";
  return base + "/" + folder + "/pages";
}

std::optional<std::string> readPageFile(const std::string& path, size_t largest) {
  // O_NONBLOCK keeps open from waiting on a FIFO without a writer; fstat then turns away anything
  // but a regular file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<std::string> bytes;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    bytes.emplace();
    bytes->resize(std::min(static_cast<size_t>(st.st_size), largest));
    size_t got = 0;
    while (got < bytes->size()) {
      const ssize_t n = ::read(fd, bytes->data() + got, bytes->size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    // Drops the zero bytes left over when reading stopped before the size fstat gave.
    bytes->resize(got);
  }
  ::close(fd);
  return bytes;
}

}  // namespace engine
