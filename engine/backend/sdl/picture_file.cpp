/*
 * Stores pictures as PNG files that appear under their final name only when complete. Both ways of
 * saving go through prepare(), which checks the folder, encodes the pixels and writes them to a
 * flushed temporary file. savePictureInto() then moves that file to the first free name, while
 * writePngFile() puts it in place of the given path. TempFile owns the temporary file throughout
 * and removes it unless a rename has taken it.
 */
#include "engine/backend/sdl/picture_file.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "engine/backend/sdl/surfaces.hpp"

namespace engine {
namespace {

// Reads errno as it stands, so call it right after the failing call, before another can overwrite
// it.
std::string errnoText() { return std::strerror(errno); }

constexpr char kTempPrefix[] = ".tilly-";
constexpr char kTempSuffix[] = ".tmp";

// The system would read such a path only up to its first NUL: another file than the one named.
bool hasNul(const std::string& s) { return s.find('\0') != std::string::npos; }

// The pid in ".tilly-<pid>-<n>.tmp", or 0 when the name is not one of our temporary files.
pid_t tempFileOwner(const std::string& name) {
  // sizeof counts the closing NUL as well, hence the - 1.
  const size_t prefix = sizeof kTempPrefix - 1, suffix = sizeof kTempSuffix - 1;
  if (name.size() <= prefix + suffix || name.compare(0, prefix, kTempPrefix) != 0 ||
      name.compare(name.size() - suffix, suffix, kTempSuffix) != 0)
    return 0;
  const std::string middle = name.substr(prefix, name.size() - prefix - suffix);
  const size_t dash = middle.find('-');
  // At most nine digits before the dash, so the number fits a 32-bit pid_t. ".tilly-1234-5.tmp"
  // leaves "1234-5" with the dash at 4, and the owner is 1234.
  if (dash == 0 || dash == std::string::npos || dash + 1 == middle.size() || dash > 9) return 0;
  if (middle.find_first_not_of("0123456789-") != std::string::npos ||
      middle.find('-', dash + 1) != std::string::npos)
    return 0;
  return static_cast<pid_t>(std::stol(middle.substr(0, dash)));
}

std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISSOCK(mode)) return "a socket";
  return "something else";
}

// A save killed between writing and renaming leaves its temporary file: whole picture data
// that nothing else would ever remove. Those of a game still running are left alone.
void removeStaleTempFiles(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const int fd = ::dirfd(dir);
  while (const dirent* e = ::readdir(dir)) {
    const pid_t owner = tempFileOwner(e->d_name);
    // A file with our own pid may belong to a save still under way in this process.
    if (owner <= 0 || owner == ::getpid()) continue;
    // Signal 0 is not delivered; it only tests whether the process exists. EPERM means it runs
    // under another user, so only ESRCH proves it gone.
    if (::kill(owner, 0) == 0 || errno != ESRCH) continue;
    struct stat st;
    if (::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
      ::unlinkat(fd, e->d_name, 0);
  }
  ::closedir(dir);
}

// Cleans up on every way out of a save. Pass it by reference: a copy would close and unlink the
// same file a second time.
struct TempFile {
  std::string path;
  int fd = -1;
  bool keep = false;
  ~TempFile() {
    if (fd >= 0) ::close(fd);
    if (!keep && !path.empty()) ::unlink(path.c_str());
  }
};

// A fresh file beside the final one, readable like any other picture (0666 less umask).
bool makeTemp(const std::string& folder, TempFile& t, std::string* why) {
  // Shared by all saves of the process, so two at once get different names.
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string path = folder + "/" + kTempPrefix + std::to_string(::getpid()) + "-" +
                       std::to_string(counter++) + kTempSuffix;
    // O_EXCL makes an existing name fail with EEXIST instead of opening it; the next attempt then
    // takes the next number.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      t.path = path;
      t.fd = fd;
      return true;
    }
    if (errno != EEXIST) {
      if (why) *why = "cannot write in " + folder + ": " + errnoText();
      return false;
    }
  }
  if (why) *why = "cannot make a temporary file in " + folder;
  return false;
}

bool writeAll(TempFile& t, const std::vector<uint8_t>& bytes, std::string* why) {
  size_t done = 0;
  while (done < bytes.size()) {
    // write() may take fewer bytes than offered; the loop goes on from where it stopped.
    ssize_t n = ::write(t.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (why) *why = "cannot write the picture: " + errnoText();
      return false;
    }
    done += static_cast<size_t>(n);
  }
  // Flushed before the caller renames it: otherwise a crash could leave the final name on a file
  // whose data never reached the disk.
  if (::fsync(t.fd) != 0) {
    if (why) *why = "cannot flush the picture to disk: " + errnoText();
    return false;
  }
  int fd = t.fd;
  // Cleared before close(), so that the destructor does not close the same number again when it
  // may already stand for another file. The result of close() counts because some file systems
  // report a failed write only there.
  t.fd = -1;
  if (::close(fd) != 0) {
    if (why) *why = "cannot write the picture: " + errnoText();
    return false;
  }
  return true;
}

// A rename changes the folder, which needs a flush of its own to outlast a power cut. Failure is
// ignored, since the picture is in place by then.
void syncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

bool prepare(const Pixels& pixels, const std::string& folder, bool makeFolder, TempFile& temp,
             std::string* why) {
  std::error_code ec;
  if (makeFolder) std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder)) {
    if (why)
      *why = (makeFolder ? "cannot make the folder " : "there is no folder ") + folder +
             (ec ? ": " + ec.message() : "");
    return false;
  }
  // Encoding comes before makeTemp(), so a picture that cannot be encoded never creates a file.
  auto png = encodePng(pixels, why);
  if (!png) return false;
  return makeTemp(folder, temp, why) && writeAll(temp, *png, why);
}

}  // namespace

std::string pictureStem(const std::string& game, const std::tm& t) {
  char stamp[96];
  // tm counts years from 1900 and months from 0: 124 and 4 print as "2024-05".
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d-%02d-%02d", t.tm_year + 1900,
                t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  return game + " " + stamp;
}

SaveResult savePictureInto(const Pixels& pixels, const std::string& folder,
                           const std::string& stem) {
  SaveResult result;
  if (hasNul(folder) || hasNul(stem)) {
    result.why = "a picture's folder or name cannot hold a NUL character";
    return result;
  }
  removeStaleTempFiles(folder);
  TempFile temp;
  if (!prepare(pixels, folder, true, temp, &result.why)) return result;
  for (int n = 1; n <= 9999; ++n) {
    std::string path = folder + "/" + stem + (n > 1 ? " (" + std::to_string(n) + ")" : "") + ".png";
    // Never over an older picture, even one that appears while we write.
    if (::renameat2(AT_FDCWD, temp.path.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) {
      // The rename has used up the temporary name. After link() below, keep stays false instead:
      // the destructor removes the temporary name and the picture lives on under its final one.
      temp.keep = true;
    } else if (errno == EEXIST) {
      continue;
    } else if (errno == EINVAL || errno == ENOSYS) {
      // A file system without no-replace renames: a hard link fails on an existing name too.
      if (::link(temp.path.c_str(), path.c_str()) != 0) {
        if (errno == EEXIST) continue;
        result.why = "cannot store the picture as " + path + ": " + errnoText();
        return result;
      }
    } else {
      result.why = "cannot store the picture as " + path + ": " + errnoText();
      return result;
    }
    syncFolder(folder);
    result.ok = true;
    result.file = path;
    return result;
  }
  result.why = "every name for the picture is taken in " + folder;
  return result;
}

bool writePngFile(const Pixels& pixels, const std::string& path, std::string* why) {
  if (hasNul(path)) {
    if (why) *why = "the path holds a NUL character";
    return false;
  }
  // The picture is renamed over what is there: that must be a picture file, not a device,
  // a folder or a link to something else.
  struct stat st;
  // lstat() describes a link itself, not its target. When it fails, as for a path that is still
  // free, the save goes on.
  if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    if (why)
      *why = "it is " + kindOf(st.st_mode) +
             ", not a regular file, and only a regular file is replaced";
    return false;
  }
  std::filesystem::path p(path);
  // A bare "shot.png" has no parent path. The temporary file must lie in the target's own folder
  // because rename() cannot cross file systems.
  std::string folder = p.has_parent_path() ? p.parent_path().string() : ".";
  TempFile temp;
  if (!prepare(pixels, folder, false, temp, why)) return false;
  if (::rename(temp.path.c_str(), path.c_str()) != 0) {
    if (why) *why = "cannot store the picture as " + path + ": " + errnoText();
    return false;
  }
  temp.keep = true;
  syncFolder(folder);
  return true;
}

// Reads the text line by line; the last usable entry wins, and malformed ones are skipped without
// losing an earlier find.
std::string picturesFolderFrom(const std::string& text, const std::string& home) {
  std::istringstream in(text);
  std::string line, found;
  while (std::getline(in, line)) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] == '#') continue;
    // 17 is the length of "XDG_PICTURES_DIR=".
    if (line.compare(i, 17, "XDG_PICTURES_DIR=") != 0) continue;
    std::string value = line.substr(i + 17);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
      value.pop_back();
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
    value = value.substr(1, value.size() - 2);
    std::string unescaped;
    for (size_t k = 0; k < value.size(); ++k) {
      // A backslash is dropped and the character after it taken as it is; one at the very end
      // stays.
      if (value[k] == '\\' && k + 1 < value.size()) ++k;
      unescaped += value[k];
    }
    // The file allows only a path relative to $HOME or an absolute one.
    if (unescaped.rfind("$HOME", 0) == 0 && (unescaped.size() == 5 || unescaped[5] == '/')) {
      // "$HOME" is five characters long: with home "/home/u", "$HOME/Bilder" becomes
      // "/home/u/Bilder". "$HOMEX/a" fits neither branch.
      found = home + unescaped.substr(5);
    } else if (!unescaped.empty() && unescaped[0] == '/') {
      found = unescaped;
    }
  }
  while (found.size() > 1 && found.back() == '/') found.pop_back();
  return found.empty() ? home + "/Pictures" : found;
}

}  // namespace engine
