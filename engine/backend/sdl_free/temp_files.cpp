/*
 * Makes, recognises and clears the temporary files behind atomic replacements. makeTempFile() puts
 * the process id into the name, and tempFileOwner() reads it back so that removeStaleTempFiles()
 * can tell the leftovers of a dead process from a write in progress. Both sides must agree on the
 * form of the name.
 */
#include "engine/backend/sdl_free/temp_files.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

constexpr char kTempPrefix[] = ".tilly-";
constexpr char kTempSuffix[] = ".tmp";

}  // namespace

TempFile::~TempFile() {
  if (fd >= 0) ::close(fd);
  if (!keep && !path.empty()) ::unlink(path.c_str());
}

bool makeTempFile(const std::string& folder, mode_t mode, TempFile& t, std::string* why) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string path = folder + "/" + kTempPrefix + std::to_string(::getpid()) + "-" +
                       std::to_string(counter++) + kTempSuffix;
    // O_EXCL refuses a name that exists, so a leftover from an earlier process with the same id
    // just leads to the next number.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) {
      t.path = path;
      t.fd = fd;
      return true;
    }
    if (errno != EEXIST) {
      if (why) *why = "cannot write in " + folder + ": " + std::strerror(errno);
      return false;
    }
  }
  if (why) *why = "cannot make a temporary file in " + folder;
  return false;
}

pid_t tempFileOwner(const std::string& name) {
  const size_t prefix = sizeof kTempPrefix - 1, suffix = sizeof kTempSuffix - 1;
  if (name.size() <= prefix + suffix || name.compare(0, prefix, kTempPrefix) != 0 ||
      name.compare(name.size() - suffix, suffix, kTempSuffix) != 0)
    return 0;
  const std::string middle = name.substr(prefix, name.size() - prefix - suffix);
  const size_t dash = middle.find('-');
  // ".tilly-4321-0.tmp" has the middle "4321-0" and gives 4321. At most nine digits are taken, so
  // the number fits a 32-bit pid_t.
  if (dash == 0 || dash == std::string::npos || dash + 1 == middle.size() || dash > 9) return 0;
  if (middle.find_first_not_of("0123456789-") != std::string::npos ||
      middle.find('-', dash + 1) != std::string::npos)
    return 0;
  return static_cast<pid_t>(std::stol(middle.substr(0, dash)));
}

void removeStaleTempFiles(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const int fd = ::dirfd(dir);
  while (const dirent* e = ::readdir(dir)) {
    const pid_t owner = tempFileOwner(e->d_name);
    if (owner <= 0 || owner == ::getpid()) continue;
    // Signal 0 sends nothing and only asks whether the process exists. ESRCH alone means it is
    // gone; a refusal for lack of rights means it still lives, and its file stays.
    if (::kill(owner, 0) == 0 || errno != ESRCH) continue;
    struct stat st;
    if (::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
      ::unlinkat(fd, e->d_name, 0);
  }
  ::closedir(dir);
}

std::string fileKind(mode_t mode) {
  // A regular file would also end as "something else"; writePageFile() and writeSettingsFile()
  // rule it out before they ask.
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISSOCK(mode)) return "a socket";
  return "something else";
}

}  // namespace engine
