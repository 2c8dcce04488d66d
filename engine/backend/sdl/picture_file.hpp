// Saved pictures: PNG files written to a temporary file in the same folder, flushed to
// disk and renamed, so a failed save leaves no broken file and no save overwrites another.
#pragma once
#include <ctime>
#include <string>

#include "engine/platform/platform.hpp"

namespace engine {

// "Tilly 2024-05-01 14-03-09": the game's name and the local date and time.
std::string pictureStem(const std::string& game, const std::tm& local);

// Writes the pixels as "<folder>/<stem>.png", or "<stem> (2).png" and so on when that
// name is taken. Makes the folder when it is missing. Removes the temporary files that saves
// of games no longer running left there when they were killed.
SaveResult savePictureInto(const Pixels& pixels, const std::string& folder,
                           const std::string& stem);

// Writes the pixels as a PNG at exactly `path`, replacing a file that is there, atomically;
// anything else there (a device, a folder, a link) is refused. The folder must exist: a
// mistyped path makes no folders. Paths and names with a NUL are refused.
bool writePngFile(const Pixels& pixels, const std::string& path, std::string* why);

// The user's pictures folder from the text of user-dirs.dirs (XDG_PICTURES_DIR, "$HOME/..."
// or absolute), or "<home>/Pictures" when it names none.
std::string picturesFolderFrom(const std::string& userDirsText, const std::string& home);

}  // namespace engine
