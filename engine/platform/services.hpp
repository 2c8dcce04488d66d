// The platform services as the game calls them: addresses, mail, saving, device facts,
// analytics, memory trim, and alerts drawn by the engine as a modal card over the scene.
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/page_writes.hpp"
#include "engine/platform/picture_saves.hpp"
#include "engine/platform/platform.hpp"

namespace engine {

class AlertCard;
class Display;
class Input;
class Owners;
class Stage;
class Timers;

// What the services reach of the engine: the alert card is drawn on the stage and takes
// the touches while it is open, a memory trim waits on a timer, and every address, mail,
// save, analytics event and alert is reported.
struct ServicesHost {
  Owners& owners;
  Display& display;
  Stage& stage;
  Input& input;
  Timers& timers;
  EventSink report;
};

// How an answer looks, so that a child who cannot read tells them apart: a plain button,
// a green one with a tick (go on) or a grey one with a cross (keep things as they are).
enum class AnswerLook { Plain, Yes, No };

struct Alert {
  std::string title, message;
  std::vector<std::string> buttons;
  std::function<void(int button)> onComplete;  // 1-based button number
  std::vector<AnswerLook> looks{};             // by button; a button without one is plain
};

class Services {
 public:
  Services(ServicesHost host, Platform& platform);
  ~Services();

  // Opens an http or https address (reported as a "url" event). Anything else is refused
  // and logged, never handed on, and not reported.
  bool openUrl(const std::string& address);
  bool composeMail(const MailDraft& draft);
  // Stores a picture in the pictures folder off the game thread. The "save" event and
  // `done` come on the game thread at the start of a later frame (the next one where the
  // platform waits for saves), once the file is written or has failed.
  void savePicture(Pixels pixels, std::function<void(const SaveResult&)> done);
  // Tells of the saves that have finished; with `wait`, waits for all first (each frame).
  void finishSaves(bool wait) { saves_.finish(wait); }
  size_t savesUnderWay() const { return saves_.underWay(); }
  // Hands a page to print to the system (reported as a "print" event with "ok").
  bool printPicture(const std::string& path);
  std::string language();
  std::string osVersion();
  LocalTime localTime();
  // The settings kept between runs (see Platform). A store that cannot be written is
  // logged, never an error: the game plays on with what it has.
  std::string readSettings();
  bool writeSettings(const std::string& text);
  // The colouring book's kept pages (see Platform). Reading waits for a write of the same
  // page still under way, so a page opened again shows what was kept last; keeping makes
  // and writes the record off the game thread. A name the stores cannot take is refused.
  std::optional<std::string> readPage(const std::string& name);
  void keepPage(const std::string& name, PageWrites::Record record);
  // Waits until every page handed over is written (a test that stops the game there).
  void finishPageWrites() { pages_.finish(); }

  // Analytics: nothing leaves the machine; events are reported and logged.
  void analyticsStart(const std::string& key);
  void analyticsLog(const std::string& name);
  bool analyticsStarted() const { return analyticsStarted_; }

  // Alerts. Asynchronous: timers and tweens behind an open alert keep running. A second
  // alert waits until the first is answered. While one is open, touches go to it.
  void showAlert(Alert alert);
  bool alertOpen() const { return !alerts_.empty(); }
  const Alert* openAlert() const { return alerts_.empty() ? nullptr : &alerts_.front(); }
  // Presses button n (1-based) of the open alert; false when there is none or n is out of
  // range. The completion runs as the app (owner 0); then the next queued alert opens.
  bool pressAlertButton(int n);

  // "Full garbage collection": frees cached pictures no object uses, `delay` ms later.
  void requestMemoryTrim(Ms delay = 1);

  Platform& platform() { return platform_; }

 private:
  void emitAlert();
  void openFront();
  ServicesHost host_;
  std::unique_ptr<AlertCard> card_;
  int pressed_ = 0;
  Platform& platform_;
  std::deque<Alert> alerts_;
  bool analyticsStarted_ = false;
  PictureSaves saves_{platform_};
  PageWrites pages_{platform_};
};

}  // namespace engine
