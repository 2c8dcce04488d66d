// The headless backend: the same engine without a window. An offscreen SDL software
// renderer (real pixels, no video driver), a recorder instead of speakers, and a platform
// whose answers are set by options. Implements Renderer (through the SDL renderer on a
// surface), AudioDevice (records, keeps time by each sound's real length) and Platform
// (records addresses, mails and saves; can be told to fail; pictures are real PNG files).
// Not implemented: a window, sound from speakers, the system's opener and mail client.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/platform.hpp"

namespace engine {

struct Backend;

struct HeadlessOptions {
  int screenWidth = 960, screenHeight = 640;  // device pixels
  std::string language = "en";
  LocalTime clock{12, 0};
  std::string osVersion = "Debian GNU/Linux 12";
  std::string saveDir;              // where saved pictures go; empty = a fresh temporary folder
  std::string dataDir;              // the game's own files (photos for puzzles); empty = temporary
  std::vector<std::string> photos;  // what the file chooser picks; none: there is no chooser
  bool printOk = true;              // the system takes a page to print
  bool mailOk = true;               // the mail composer can be shown
  bool saveOk = true;               // the pictures folder takes the file
  bool pagesOk = true;              // the store takes the colouring book's pages (false: full)
  // Each frame waits for the pictures being written, so a script hears of a save at the
  // same frame every run; off, a save goes on beside the frames as in a window.
  bool waitForSaves = true;
  bool openOk = true;    // the address opener works
  bool render = true;    // false: nothing is drawn (logic only, faster)
  std::string settings;  // the settings text kept from an earlier run (in memory only)
};

class HeadlessPlatform;
class RecordingAudio;

class HeadlessBackend {
 public:
  explicit HeadlessBackend(HeadlessOptions options = {});
  ~HeadlessBackend();
  Backend backend();
  HeadlessOptions& options();
  // Addresses opened, mails composed and pictures saved, in order.
  const std::vector<std::string>& openedUrls() const;
  const std::vector<MailDraft>& mails() const;
  const std::vector<std::string>& savedFiles() const;
  const std::vector<std::string>& printedFiles() const;
  const std::string& saveDir() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
