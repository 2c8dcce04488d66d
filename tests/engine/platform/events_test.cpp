// Events as the automation protocol writes them, each kind with its fields in order, and
// the log's line for them.
#include "engine/platform/events.hpp"

#include <gtest/gtest.h>

#include "engine/core/json_writer.hpp"

namespace engine {
namespace {

// Each event is checked in two forms: the protocol's JSON object and the log's name=value line.
// Fields that are empty or false still appear, such as an attachment of "" or ok=false, but a
// sound's muted field is written only when it is true, so the first sound case has none.
TEST(Events, EachKindIsWrittenWithItsFieldsInTheProtocolsOrder) {
  struct Case {
    Event event;
    std::string json, log;
  };
  // The console case uses ordinary literals because a raw string can't hold byte escapes: its
  // stray \xFF must come out as EF BF BD, the UTF-8 replacement character, in both forms.
  const Case cases[] = {
      {events::Scene{.name = "slidemenu"}, R"({"ev":"scene","name":"slidemenu"})",
       R"(scene name="slidemenu")"},
      {events::Sound{.file = "pop1.wav"}, R"({"ev":"sound","file":"pop1.wav"})",
       R"(sound file="pop1.wav")"},
      {events::Sound{.file = "2_position.wav", .muted = true},
       R"({"ev":"sound","file":"2_position.wav","muted":true})",
       R"(sound file="2_position.wav" muted=true)"},
      // Text from files and the system may be broken UTF-8: the line stays valid JSON.
      {events::Console{.text = "say \"hi\"\n\xFF"},
       "{\"ev\":\"console\",\"text\":\"say \\\"hi\\\"\\n\xEF\xBF\xBD\"}",
       "console text=\"say \\\"hi\\\"\\n\xEF\xBF\xBD\""},
      {events::Url{.address = "https://example.org/a?b=1&c"},
       R"({"ev":"url","address":"https://example.org/a?b=1&c"})",
       R"(url address="https://example.org/a?b=1&c")"},
      {events::Print{.file = "/tmp/p.png", .ok = false},
       R"({"ev":"print","file":"/tmp/p.png","ok":false})", R"(print file="/tmp/p.png" ok=false)"},
      {events::Mail{.to = "a@b.c", .subject = "Hi", .body = "Look", .attachment = ""},
       R"({"ev":"mail","to":"a@b.c","subject":"Hi","body":"Look","attachment":""})",
       R"(mail to="a@b.c" subject="Hi" body="Look" attachment="")"},
      {events::Save{.file = "/home/k/Tilly 1.png", .ok = true},
       R"({"ev":"save","file":"/home/k/Tilly 1.png","ok":true})",
       R"(save file="/home/k/Tilly 1.png" ok=true)"},
      {events::Analytics{.name = "Opened RATE APP!"},
       R"({"ev":"analytics","name":"Opened RATE APP!"})", R"(analytics name="Opened RATE APP!")"},
      {events::Alert{.title = "Rate", .message = "Do you like it?", .buttons = {"OK", "Later"}},
       R"({"ev":"alert","title":"Rate","message":"Do you like it?","buttons":["OK","Later"]})",
       R"(alert title="Rate" message="Do you like it?" buttons=["OK","Later"])"},
      {events::Alert{.title = "", .message = "", .buttons = {}},
       R"({"ev":"alert","title":"","message":"","buttons":[]})",
       R"(alert title="" message="" buttons=[])"},
  };
  for (const auto& c : cases) {
    json::Writer w;
    // The caller opens the object and writes "ev" itself; writeFields then adds the kind's own
    // fields, so this order puts "ev" first.
    w.beginObject().member("ev", std::string(eventName(c.event)));
    writeFields(w, c.event);
    // The object is closed before its text is read. The comparison is of exact text, so a field
    // out of order fails too.
    EXPECT_EQ(w.endObject().written(), c.json);
    EXPECT_EQ(describe(c.event), c.log);
  }
}

}  // namespace
}  // namespace engine
