// Reported happenings (the automation protocol's events; the log otherwise). Keys and
// values are the protocol's, values already JSON-encoded by the caller of emit().
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct EventField {
  std::string key;
  std::string json;  // an encoded JSON value
};
using EventSink = std::function<void(const std::string& ev, const std::vector<EventField>& fields)>;

}  // namespace engine
