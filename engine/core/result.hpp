// What an operation that can fail hands back: its value, or the reason it failed, in words
// a person understands ("the folder is full"). Result<> is for an operation that gives
// nothing but success or its reason.
//
//   Result<Pixels> read(...);  ...  if (!r) log::warn(r.why()); else use(*r);
//   return Failure{"the picture is empty"};
#pragma once
#include <optional>
#include <string>
#include <utility>

namespace engine {

// The reason a Result holds in place of its value.
struct Failure {
  std::string why;
};

template <class T = void>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}              // a value: it worked
  Result(Failure failure) : why_(std::move(failure.why)) {}  // a reason: it did not

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  // The reason, when it failed; empty when it did not.
  const std::string& why() const { return why_; }

  T& operator*() & { return *value_; }
  const T& operator*() const& { return *value_; }
  T&& operator*() && { return std::move(*value_); }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  // The value, or nothing when it failed (for code that only asks whether there is one).
  std::optional<T> value() && { return std::move(value_); }

 private:
  std::optional<T> value_;
  std::string why_;
};

template <>
class Result<void> {
 public:
  Result() = default;  // done
  Result(Failure failure) : ok_(false), why_(std::move(failure.why)) {}

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  const std::string& why() const { return why_; }

 private:
  bool ok_ = true;
  std::string why_;
};

}  // namespace engine
