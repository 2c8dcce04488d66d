/*
 * Saves pictures as PNG files and works out where and under what name they go. Both savers run
 * through prepare(), which checks the folder, encodes the pixels and fills a temporary file there.
 * They differ in the last step: one moves on to the next number when a name is taken, the other
 * replaces a regular file. The folder is synced only once the final name is in place.
 */
#include "engine/backend/sdl/picture_file.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "engine/backend/sdl/surfaces.hpp"
#include "engine/backend/sdl_free/temp_files.hpp"

namespace engine {
namespace {

std::string errnoText() { return std::strerror(errno); }

// The system would read such a path only up to its first NUL: another file than the one named.
bool hasNul(const std::string& s) { return s.find('\0') != std::string::npos; }

// A fresh file beside the final one, readable like any other picture (0666 less umask).
bool makeTemp(const std::string& folder, TempFile& t, std::string* why) {
  return makeTempFile(folder, 0666, t, why);
}

// On success the descriptor is closed and t.fd is -1; when a write or the flush fails it stays
// open in t.
bool writeAll(TempFile& t, const std::vector<uint8_t>& bytes, std::string* why) {
  size_t done = 0;
  // One write may take fewer bytes than asked: if 65536 of 100000 go out, the next call starts
  // there and asks for 34464.
  while (done < bytes.size()) {
    ssize_t n = ::write(t.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // Zero counts as a failure too, or the loop could spin without getting further.
    if (n <= 0) {
      if (why) *why = "cannot write the picture: " + errnoText();
      return false;
    }
    done += static_cast<size_t>(n);
  }
  // Flushed before any rename, so that the final name does not reach the disk ahead of the bytes
  // it stands for.
  if (::fsync(t.fd) != 0) {
    if (why) *why = "cannot flush the picture to disk: " + errnoText();
    return false;
  }
  int fd = t.fd;
  // Forgotten before the close, even one that fails: the number may soon belong to another file,
  // which a second close would hit.
  t.fd = -1;
  if (::close(fd) != 0) {
    if (why) *why = "cannot write the picture: " + errnoText();
    return false;
  }
  return true;
}

// Makes the new name itself last through a power cut. A failure here is ignored, since the picture
// is already in place.
void syncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// The folder comes first, then the encoding, then the file: a bad folder costs no encoding, and a
// failed encoding makes no temporary file.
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
  auto png = encodePng(pixels, why);
  if (!png) return false;
  return makeTemp(folder, temp, why) && writeAll(temp, *png, why);
}

}  // namespace

std::string pictureStem(const std::string& game, const std::tm& t) {
  char stamp[96];
  // std::tm counts years from 1900 and months from 0: 124 and 4 give 2024-05.
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d-%02d-%02d", t.tm_year + 1900,
                t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  return game + " " + stamp;
}

SaveResult savePictureInto(const Pixels& pixels, const std::string& folder,
                           const std::string& stem) {
  SaveResult result;
  // Tested before the clean-up below, which would otherwise get a folder name cut short.
  if (hasNul(folder) || hasNul(stem)) {
    result.why = "a picture's folder or name cannot hold a NUL character";
    return result;
  }
  removeStaleTempFiles(folder);
  TempFile temp;
  if (!prepare(pixels, folder, true, temp, &result.why)) return result;
  // The same finished temporary file serves each try, so a taken name costs no new encoding.
  for (int n = 1; n <= 9999; ++n) {
    std::string path = folder + "/" + stem + (n > 1 ? " (" + std::to_string(n) + ")" : "") + ".png";
    // Never over an older picture, even one that appears while we write.
    if (::renameat2(AT_FDCWD, temp.path.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) {
      // The rename used up the temporary name. After a hard link the flag stays false, as that
      // name still exists beside the new one.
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
  // lstat looks at a link itself, not at what it points to. When it fails, as for a new file, the
  // save goes on.
  if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    if (why)
      *why = "it is " + fileKind(st.st_mode) +
             ", not a regular file, and only a regular file is replaced";
    return false;
  }
  std::filesystem::path p(path);
  // A bare "cat.png" has no parent and is saved in the current folder.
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

// A later valid line replaces an earlier one, and a malformed line is skipped. With home
// "/home/ann", the value "$HOME/Art/" gives "/home/ann/Art".
std::string picturesFolderFrom(const std::string& text, const std::string& home) {
  std::istringstream in(text);
  std::string line, found;
  while (std::getline(in, line)) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] == '#') continue;
    if (line.compare(i, 17, "XDG_PICTURES_DIR=") != 0) continue;
    std::string value = line.substr(i + 17);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
      value.pop_back();
    // The size test keeps a lone quote from passing as both the opening and the closing one.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
    value = value.substr(1, value.size() - 2);
    std::string unescaped;
    for (size_t k = 0; k < value.size(); ++k) {
      // A backslash gives way to the character after it; one at the very end stays.
      if (value[k] == '\\' && k + 1 < value.size()) ++k;
      unescaped += value[k];
    }
    // The file allows only a path relative to $HOME or an absolute one.
    if (unescaped.rfind("$HOME", 0) == 0 && (unescaped.size() == 5 || unescaped[5] == '/')) {
      // Only a whole "$HOME" is replaced: "$HOMEWORK/x" matches neither branch.
      found = home + unescaped.substr(5);
    } else if (!unescaped.empty() && unescaped[0] == '/') {
      found = unescaped;
    }
  }
  while (found.size() > 1 && found.back() == '/') found.pop_back();
  return found.empty() ? home + "/Pictures" : found;
}

}  // namespace engine
