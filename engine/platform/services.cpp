/*
 * Puts checks, log lines and reported events around the platform's calls, and shows alerts one at
 * a time. The front of alerts_ is the alert on screen; card_ draws it while the modal handler in
 * host_.input takes the touches. pressAlertButton ends that alert, runs its completion and opens
 * the next. Pictures go through saves_ and page records through pages_, so their results come
 * later than the call.
 */
#include "engine/platform/services.hpp"

#include <cctype>

#include "engine/anim/timer.hpp"
#include "engine/core/tasks.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch.hpp"
#include "engine/core/log.hpp"
#include "engine/core/memory.hpp"
#include "engine/platform/alert_card.hpp"

namespace engine {

namespace {
bool startsWithNoCase(const std::string& s, const std::string& prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}
}  // namespace

Services::Services(ServicesHost host, Platform& platform)
    : host_(std::move(host)), platform_(platform) {}

Services::~Services() {
  // The handler captures this, so it must not outlive the object.
  host_.input.modal = nullptr;
  card_.reset();
}

bool Services::openUrl(const std::string& address) {
  if (!startsWithNoCase(address, "http://") && !startsWithNoCase(address, "https://")) {
    log::warn("refused to open \"" + address + "\": only http and https addresses are opened");
    return false;
  }
  log::info("open " + address);
  // Reported before the platform is asked, so the event tells of the attempt, even one that fails;
  // print and mail report afterwards.
  host_.report(events::Url{.address = address});
  return platform_.openUrl(address);
}

bool Services::printPicture(const std::string& path) {
  const bool ok = platform_.printPicture(path);
  host_.report(events::Print{.file = path, .ok = ok});
  if (!ok) log::warn("print: nothing took the page " + path);
  return ok;
}

bool Services::composeMail(const MailDraft& draft) {
  const bool ok = platform_.composeMail(draft);
  host_.report(events::Mail{.to = draft.to,
                            .subject = draft.subject,
                            .body = draft.body,
                            .attachment = draft.attachmentPath});
  if (!ok) log::info("the mail composer could not be shown");
  return ok;
}

void Services::savePicture(Pixels pixels, std::function<void(const SaveResult&)> done) {
  // This wrapper runs when saves_ hands out results, not during this call. The log and the event
  // come before the caller's own callback, which may be empty.
  saves_.start(std::move(pixels), [this, done = std::move(done)](const SaveResult& r) {
    if (!r.ok) log::warn("the picture could not be saved: " + r.why);
    host_.report(events::Save{.file = r.file, .ok = r.ok});
    if (done) done(r);
  });
}

std::string Services::language() { return platform_.language(); }
std::string Services::osVersion() { return platform_.osVersion(); }
LocalTime Services::localTime() { return platform_.localTime(); }

std::string Services::readSettings() { return platform_.readSettings(); }

bool Services::writeSettings(const std::string& text) {
  const Result<> kept = platform_.writeSettings(text);
  if (!kept) log::warn("the settings could not be kept: " + kept.why());
  return kept.ok();
}

std::optional<std::string> Services::readPage(const std::string& name) {
  if (!validPageName(name)) return std::nullopt;
  // A newer record may still be waiting for the worker; reading before it is written would bring
  // back the old page. This can hold up the caller, so bad names are turned away first.
  pages_.finish();
  return platform_.readPage(name);
}

void Services::keepPage(const std::string& name, PageWrites::Record record) {
  if (!platform_.keepsPages()) return;
  if (!validPageName(name)) {
    log::warn("no page may be called \"" + name + "\"");
    return;
  }
  pages_.keep(name, std::move(record));
}

void Services::analyticsStart(const std::string& key) {
  // The key is a setting of the service, not something a parent reading the log needs;
  // printed, it reads like a tracking id, and nothing is sent anywhere.
  (void)key;
  analyticsStarted_ = true;
  log::info("analytics started: the game's events stay on this computer (in this log only)");
}

void Services::analyticsLog(const std::string& name) {
  log::info("analytics: " + name);
  host_.report(events::Analytics{.name = name});
}

void Services::showAlert(Alert alert) {
  alerts_.push_back(std::move(alert));
  // While a completion runs, card_ is empty though alerts may be queued. If A is pressed with B
  // waiting and A's completion shows C, the size is 2 and C waits behind B; with nothing waiting,
  // C opens here at once.
  if (!card_ && alerts_.size() == 1) openFront();
}

void Services::openFront() {
  if (alerts_.empty()) return;
  emitAlert();
  host_.owners.runAs(
      0, [&] { card_ = std::make_unique<AlertCard>(host_.display, host_.stage, alerts_.front()); });
  pressed_ = 0;
  host_.input.modal = [this](const TouchEvent& ev) {
    if (!card_) return true;
    const int b = card_->buttonAt({ev.x, ev.y});
    switch (ev.phase) {
      case Phase::Began:
        pressed_ = b;
        card_->highlight(b);
        break;
      case Phase::Moved:
        // Sliding off the pressed button releases its look and sliding back restores it; other
        // buttons never light up during the drag.
        card_->highlight(b == pressed_ ? b : 0);
        break;
      case Phase::Ended: {
        // The press is copied and the highlight cleared before the button acts, because acting
        // destroys card_.
        const int p = pressed_;
        pressed_ = 0;
        card_->highlight(0);
        // A button acts when released inside it.
        if (p && b == p) pressAlertButton(p);
        break;
      }
      case Phase::Cancelled:
        pressed_ = 0;
        card_->highlight(0);
        break;
    }
    return true;  // nothing behind the card takes touches
  };
}

void Services::emitAlert() {
  const Alert& a = alerts_.front();
  host_.report(events::Alert{.title = a.title, .message = a.message, .buttons = a.buttons});
}

// Also the way to answer an alert without a touch. n counts from 1; false means no card is up or
// it has no such button.
bool Services::pressAlertButton(int n) {
  if (alerts_.empty() || !card_) return false;
  if (n < 1 || n > static_cast<int>(alerts_.front().buttons.size())) return false;
  // The alert leaves the queue, and the card and handler go, before the completion runs, so that
  // the completion can show another alert. Moving it out keeps onComplete alive after the pop.
  Alert a = std::move(alerts_.front());
  alerts_.pop_front();
  card_.reset();
  host_.input.modal = nullptr;
  if (a.onComplete) host_.owners.runAs(0, [&] { a.onComplete(n); });
  // The completion may have opened a new alert already.
  if (!card_ && !alerts_.empty()) openFront();
  return true;
}

void Services::requestMemoryTrim(Ms delay) {
  host_.owners.runAs(0, [&] {
    host_.timers.after(delay, [this] {
      // The display trims first, so that what it lets go is already free when returnFreeMemory
      // runs.
      host_.display.trim();
      returnFreeMemory();
    });
  });
}

}  // namespace engine
