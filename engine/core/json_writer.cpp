/*
 * Appends JSON to one string; two flags, not a stack of open brackets, decide where commas go.
 */
#include "engine/core/json_writer.hpp"

namespace engine::json {

void Writer::separate() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!first_) out_ += ',';
  first_ = false;
}

Writer& Writer::key(std::string_view name) {
  separate();
  out_ += json::str(std::string(name));
  out_ += ':';
  afterKey_ = true;
  return *this;
}

Writer& Writer::raw(std::string_view json) {
  separate();
  out_ += json;
  return *this;
}

Writer& Writer::open(char bracket) {
  separate();
  out_ += bracket;
  first_ = true;
  return *this;
}

Writer& Writer::close(char bracket) {
  out_ += bracket;
  // The closed value was itself an item of its parent, so the next one there needs a comma.
  first_ = false;
  afterKey_ = false;
  return *this;
}

}  // namespace engine::json
