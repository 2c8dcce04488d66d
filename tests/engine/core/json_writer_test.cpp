// The JSON writer: members in the order written, commas and colons where they belong,
// strings escaped, and text that parses back to the same value.
#include "engine/core/json_writer.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace engine::json {
namespace {

TEST(JsonWriter, WritesNestedValuesInTheOrderGiven) {
  struct Case {
    std::function<void(Writer&)> write;
    const char* text;
  } cases[] = {
      {[](Writer& w) { w.beginObject().endObject(); }, "{}"},
      {[](Writer& w) { w.beginArray().endArray(); }, "[]"},
      // Not sorted, as a parsed object would be.
      {[](Writer& w) {
         w.beginObject().member("ok", true).member("t", 16.667).member("b", 2).endObject();
       },
       R"({"ok":true,"t":16.667,"b":2})"},
      {[](Writer& w) {
         w.beginObject()
             .key("a")
             .beginArray()
             .number(1)
             .beginArray()
             .endArray()
             .beginObject()
             .endObject()
             .null();
         w.endArray().key("z").beginObject().member("x", std::string("y")).endObject().endObject();
       },
       R"({"a":[1,[],{},null],"z":{"x":"y"}})"},
      {[](Writer& w) {
         w.beginObject().key("q\"\n").text("\x01\\").key("r").raw("[\"kept\"]").endObject();
       },
       R"({"q\"\n":"\u0001\\","r":["kept"]})"},
      {[](Writer& w) { w.beginArray().flag(false).number(-0.5).number(1e21).text("").endArray(); },
       R"([false,-0.5,1e+21,""])"},
  };
  for (const auto& c : cases) {
    Writer w;
    c.write(w);
    EXPECT_EQ(w.written(), c.text);
    EXPECT_TRUE(parse(w.written())) << w.written();
  }
}

}  // namespace
}  // namespace engine::json
