// Reported happenings, one struct a kind: the automation protocol tells them as its events
// (each as one JSON object, written at the protocol's edge); the log otherwise.
#pragma once
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

namespace json {
class Writer;
}

namespace events {
struct Scene {  // a scene was entered
  static constexpr const char* kName = "scene";
  std::string name;
};
struct Sound {  // a sound started; muted when the sound setting is off
  static constexpr const char* kName = "sound";
  std::string file;
  bool muted = false;
};
struct Console {  // a line the log wrote to the console
  static constexpr const char* kName = "console";
  std::string text;
};
struct Url {  // an address opened
  static constexpr const char* kName = "url";
  std::string address;
};
struct Print {  // a picture sent to the printer
  static constexpr const char* kName = "print";
  std::string file;
  bool ok = false;
};
struct Mail {  // a mail handed to the mail program
  static constexpr const char* kName = "mail";
  std::string to, subject, body, attachment;
};
struct Save {  // a picture stored, or not
  static constexpr const char* kName = "save";
  std::string file;
  bool ok = false;
};
struct Analytics {  // a named moment counted
  static constexpr const char* kName = "analytics";
  std::string name;
};
struct Alert {  // an alert card opened
  static constexpr const char* kName = "alert";
  std::string title, message;
  std::vector<std::string> buttons;
};
}  // namespace events

using Event =
    std::variant<events::Scene, events::Sound, events::Console, events::Url, events::Print,
                 events::Mail, events::Save, events::Analytics, events::Alert>;

// The protocol's name of the event's kind: "scene", "sound", ...
const char* eventName(const Event& event);
// The event's fields as members of the JSON object being written (its "ev" and "t" are
// the protocol's to write).
void writeFields(json::Writer& w, const Event& event);
// For the log: the name and each field as key=JSON ("sound file=\"a.wav\" muted=true").
std::string describe(const Event& event);

// Calls f(key, value) for each field of the event in the protocol's order; a value is a
// std::string, a bool or a list of strings. A sound that is not muted has no "muted".
template <class F>
void eachField(const Event& event, F&& f);

using EventSink = std::function<void(const Event& event)>;

template <class F>
void eachField(const Event& event, F&& f) {
  struct Visit {
    F& f;
    void operator()(const events::Scene& e) { f("name", e.name); }
    void operator()(const events::Sound& e) {
      f("file", e.file);
      if (e.muted) f("muted", true);
    }
    void operator()(const events::Console& e) { f("text", e.text); }
    void operator()(const events::Url& e) { f("address", e.address); }
    void operator()(const events::Print& e) {
      f("file", e.file);
      f("ok", e.ok);
    }
    void operator()(const events::Mail& e) {
      f("to", e.to);
      f("subject", e.subject);
      f("body", e.body);
      f("attachment", e.attachment);
    }
    void operator()(const events::Save& e) {
      f("file", e.file);
      f("ok", e.ok);
    }
    void operator()(const events::Analytics& e) { f("name", e.name); }
    void operator()(const events::Alert& e) {
      f("title", e.title);
      f("message", e.message);
      f("buttons", e.buttons);
    }
  };
  std::visit(Visit{f}, event);
}

}  // namespace engine
