// A lifetime that callbacks can be tied to. An object that hands callbacks to something
// that may call back after the object has gone (an alert's answer, a timer, a tween's
// completion, a sound's end) keeps a Lifetime and guards them with it: once the lifetime has
// ended (closed, or destroyed with its object) they do nothing.
#pragma once
#include <memory>
#include <utility>

namespace engine {

class Lifetime {
 public:
  Lifetime() = default;
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  // Ends the lifetime before its object goes: nothing guarded runs from now on.
  void close() { token_.reset(); }
  bool open() const { return token_ != nullptr; }
  // Starts a fresh lifetime (after close(), or to end the old one): callbacks guarded before
  // stay ended; those guarded from now on run.
  void reopen() { token_ = std::make_shared<const Token>(); }

  // fn, made to do nothing once the lifetime has ended. For callbacks that return nothing.
  template <class Fn>
  auto guard(Fn fn) const {
    return [alive = std::weak_ptr<const Token>(token_), fn = std::move(fn)](auto&&... args) {
      if (!alive.expired()) fn(std::forward<decltype(args)>(args)...);
    };
  }

 private:
  struct Token {};
  std::shared_ptr<const Token> token_ = std::make_shared<const Token>();
};

}  // namespace engine
