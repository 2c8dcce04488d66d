// What the game needs of the system around it. A backend implements Platform; the
// engine's Services wrap it with the rules that hold everywhere (only http and https
// addresses are opened, every call is reported as an event).
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/result.hpp"
#include "engine/platform/events.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

struct LocalTime {
  int hour = 12, minute = 0;  // 0..23, 0..59
};

struct MailDraft {
  std::string to, subject, body;
  std::string attachmentPath;  // absolute path of the file to attach; empty = none
  std::string attachmentType;  // "image"
};

struct SaveResult {
  // Where a saved picture went: a folder of this computer, the browser's downloads, or the
  // browser's share sheet (where the person chooses).
  enum class Where { Folder, Download, Share };
  bool ok = false;
  std::string file;  // the file written, when ok
  std::string why;   // the reason, when not
  // Not 0 while the system has not answered yet (the browser's share sheet is open, and
  // the person may save or close it): Platform::laterAnswer tells once it has.
  uint64_t later = 0;
  Where where = Where::Folder;
  // How to tell a person where it went, when ok: "Pictures › Tilly › Tilly 2027-01-01
  // 19-43-01.png" for a folder in the home folder, the file's name for a download.
  std::string place;

  static SaveResult failed(std::string why) {
    SaveResult r;
    r.why = std::move(why);
    return r;
  }
  static SaveResult written(std::string file) {
    SaveResult r;
    r.ok = true;
    r.file = std::move(file);
    return r;
  }
};

// The place of `file` as its owner would look for it: the folders below `home` joined by
// " › ", or the whole path where it lies outside `home`.
std::string shownPlace(const std::string& file, const std::string& home);

class Platform {
 public:
  virtual ~Platform() = default;
  // Hands an address to the system's opener (no shell). False when it could not.
  virtual bool openUrl(const std::string& address) = 0;
  // Shows the mail composer with the draft; false when it cannot be shown.
  virtual bool composeMail(const MailDraft& draft) = 0;
  // Stores a picture in the user's pictures folder as PNG, atomically.
  // Called off the game thread (Services::savePicture), one picture at a time or several.
  virtual SaveResult savePicture(const Pixels& pixels) = 0;
  // The answer to a save that savePicture left `later`, once the system has given it;
  // nothing while the person is still choosing.
  virtual std::optional<SaveResult> laterAnswer(uint64_t later) {
    (void)later;
    SaveResult r;
    r.why = "this platform answers every save at once";
    return r;
  }
  // Whether each frame waits for the pictures being written before it runs: a scripted
  // run then hears of a save at the same frame every time.
  virtual bool waitsForSaves() const { return false; }
  // The pictures savePicture kept that can be read back (absolute paths), in no order.
  virtual std::vector<std::string> savedPictures() { return {}; }
  // Whether those are the game's own copies, which a grown-up takes away in the game
  // (removeFile); else they are the person's files, which the game leaves alone.
  virtual bool ownsSavedPictures() const { return false; }
  // A folder the game keeps its own files in between runs; empty where there is none.
  virtual std::string dataFolder() { return {}; }
  // Reads a picture file (absolute path) into pixels, turned upright by its orientation
  // tag and made no larger than `longest` pixels on its longer side, decoded small where
  // the format allows. Empty, and why in words a grown-up understands, when it cannot.
  // May be called off the game thread.
  virtual std::optional<Pixels> readPicture(const std::string& path, int longest,
                                            std::string* why) {
    (void)path;
    (void)longest;
    if (why) *why = "this platform reads no pictures";
    return std::nullopt;
  }
  // Asks the grown-up for photos with the system's file chooser; `chosen` gets the files
  // picked (none when it was closed), on any thread, once. False when there is no chooser
  // here: the game then names photosFolder() instead.
  virtual bool choosePhotos(std::function<void(std::vector<std::string>)> chosen) {
    (void)chosen;
    return false;
  }
  // The side, in pixels, of the square a photo the chooser picks is wanted at: a chooser
  // that decodes photos itself (the browser's page) makes them no larger than that.
  virtual void setPhotoSide(int pixels) { (void)pixels; }
  // A folder a grown-up may put photos in for the game to make into puzzles; "" for none.
  virtual std::string photosFolder() { return {}; }
  // Hands a page to print (a PNG file) to the system: its viewer, which prints it, or its
  // print dialog. False when nothing took it.
  virtual bool printPicture(const std::string& path) {
    (void)path;
    return false;
  }
  // Writes pixels as a PNG at `path`, replacing what is there, atomically. Off the game
  // thread too.
  virtual bool writePicture(const Pixels& pixels, const std::string& path, std::string* why) {
    (void)pixels;
    (void)path;
    if (why) *why = "this platform writes no pictures";
    return false;
  }
  // Removes a file the game wrote with writePicture; false when none was there.
  virtual bool removeFile(const std::string& path) { return std::remove(path.c_str()) == 0; }
  // Interface language: bare code where the region is the language's own ("de"),
  // "de-AT" style otherwise.
  virtual std::string language() = 0;
  virtual std::string osVersion() = 0;
  virtual LocalTime localTime() = 0;
  virtual void hideStatusBar() {}
  // The player's settings kept between runs, as one short text: a file in the user's
  // config folder on the desktop, the page's local storage in the browser. Empty when
  // nothing is kept or it cannot be read.
  virtual std::string readSettings() { return {}; }
  // Replaces the kept text whole or not at all. Why, when it cannot.
  virtual Result<> writeSettings(const std::string& text) {
    (void)text;
    return Failure{"this platform keeps no settings"};
  }
  // The colouring book's kept pages: one record a page, named by a short word of lower-case
  // letters and digits. Files in the user's data folder on the desktop, memory in a
  // headless run. Nothing when no record is kept; read on the game thread.
  virtual bool keepsPages() const { return false; }
  virtual std::optional<std::string> readPage(const std::string& name) {
    (void)name;
    return std::nullopt;
  }
  // Replaces a page's record whole or not at all. Called off the game thread, one record
  // at a time. False, and why, when it cannot.
  virtual bool writePage(const std::string& name, const std::string& record, std::string* why) {
    (void)name;
    (void)record;
    if (why) *why = "this platform keeps no pages";
    return false;
  }
};

// A page's name as the stores take it: lower-case letters and digits, 1 to 32 of them, so
// that a name can never reach outside the folder of pages.
bool validPageName(const std::string& name);

}  // namespace engine
