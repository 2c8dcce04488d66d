// The temporary files that saves and settings are written into before they are renamed
// into place: ".tilly-<pid>-<n>.tmp" beside the final file, so that those a killed game
// left behind can be told from those of a game still writing, and swept.
#pragma once
#include <sys/types.h>

#include <string>

namespace engine {

// One temporary file; removed when it goes out of scope unless kept (renamed into place).
struct TempFile {
  std::string path;
  int fd = -1;
  bool keep = false;
  TempFile() = default;
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile();
};

// Makes a fresh temporary file in `folder` with the permissions `mode` (less the umask).
// It never follows a link that someone put in its place. False, and why, when it cannot.
bool makeTempFile(const std::string& folder, mode_t mode, TempFile& temp, std::string* why);

// The pid in ".tilly-<pid>-<n>.tmp", or 0 when the name is not one of our temporary files.
pid_t tempFileOwner(const std::string& name);

// Removes the temporary files of games no longer running from `folder`: a write killed
// between writing and renaming leaves one that nothing else would ever take away.
void removeStaleTempFiles(const std::string& folder);

// What a file that is not a regular file is, for a refusal: "a symbolic link", "a folder".
std::string fileKind(mode_t mode);

}  // namespace engine
