/*
 * Keeps the settings as one small text file: works out its path, reads it whole and replaces it by
 * a rename. Reading and writing share the limit settings::kLargest and the rule that only a
 * regular file counts. A write goes from the checks through folder, sweep, temporary file, sync
 * and close to the rename. A return before the rename leaves the old settings in place, and the
 * TempFile takes its own copy away.
 */
#include "engine/backend/sdl_free/settings_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/backend/sdl_free/temp_files.hpp"
#include "engine/core/settings_text.hpp"

namespace engine {
namespace {

// Reads errno, so it has to be called before another system call can change it.
std::string reason(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

bool writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    // write may take only part of the text, so the next round goes on from `done`. A call broken
    // off by a signal is tried again; a result of zero counts as failure, or the loop could spin.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return ::fsync(fd) == 0;
}

}  // namespace

std::string settingsPathFor(const std::string& folder, const char* xdgConfigHome,
                            const std::string& home) {
  const std::string base =
      xdgConfigHome && xdgConfigHome[0] == '/' ? std::string(xdgConfigHome) : home + "/.config";
  return base + "/" + folder + "/settings";
}

std::string readSettingsFile(const std::string& path) {
  // A link is not read through: what it points at is some other file, not our settings.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0) return "";
  struct stat st {};
  std::string text;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
      st.st_size <= static_cast<off_t>(settings::kLargest)) {
    text.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < text.size()) {
      const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    text.resize(got);
  }
  ::close(fd);
  return text;
}

Result<> writeSettingsFile(const std::string& path, const std::string& text) {
  namespace fs = std::filesystem;
  // Never written bigger than it may be read: the next start would take it for damage.
  if (text.size() > settings::kLargest)
    return Failure{"the settings are larger than " + path + " may be"};
  // Renamed over what is there: only a settings file is replaced, never a link to another.
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    return Failure{path + " is " + fileKind(st.st_mode) +
                   ", not a regular file, and only a regular file is replaced"};
  const fs::path target(path);
  const std::string folder = target.parent_path().string();
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return Failure{"cannot make " + folder + ": " + ec.message()};
  removeStaleTempFiles(folder);
  TempFile temp;
  if (!makeTempFile(folder, 0600, temp, nullptr))
    return Failure{reason("cannot write beside", path)};
  const bool written = writeAll(temp.fd, text);
  // Saved because the close below can change errno. It is put back before the message is made, so
  // the message names the write or sync that failed first.
  const int writeError = errno;
  const int fd = temp.fd;
  temp.fd = -1;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    if (!written) errno = writeError;
    return Failure{reason("cannot write", temp.path)};
  }
  if (::rename(temp.path.c_str(), path.c_str()) != 0)
    return Failure{reason("cannot replace", path)};
  // The temporary name is gone after the rename, so the destructor has nothing left to remove.
  temp.keep = true;
  return {};
}

}  // namespace engine
