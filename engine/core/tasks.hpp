// Who is running now, and the one list every kind of later work is kept in.
//
// Everything that runs later (timers, frame calls, tweens, per-frame listeners, sound
// completions) belongs to the owner that was running when it was made: a scene, or 0 for
// the app. `Owners` knows who runs now and is the one way a callback is run as its owner;
// `TaskList` is the list each of those systems keeps its work in, so counting, cancelling
// and ending an owner's work is written once.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/handle.hpp"

namespace engine {

class Owners {
 public:
  // The owner of whatever is made now (tasks, display objects, bodies).
  OwnerId current() const { return current_; }
  // Runs fn as `owner`: what it makes belongs to owner. The previous owner is back after,
  // also when fn throws.
  void runAs(OwnerId owner, const std::function<void()>& fn) {
    struct Restore {
      Owners& owners;
      OwnerId before;
      ~Restore() { owners.current_ = before; }
    } restore{*this, current_};
    current_ = owner;
    fn();
  }
  // Runs a callback of `owner`'s work (a timer, a tween's completion, a touch handler...):
  // the engine's check that the owner still lives comes first.
  void call(OwnerId owner, const std::function<void()>& fn) {
    if (beforeCallback) beforeCallback(owner);
    runAs(owner, fn);
  }
  std::function<void(OwnerId)> beforeCallback;

 private:
  OwnerId current_ = 0;
};

// The work of one system, T being its kind of Task. A task belongs to the owner running
// when it was added; it leaves the list once finished, cancelled or gone (Task::gone).
template <class T>
class TaskList {
 public:
  explicit TaskList(Owners& owners) : owners_(owners) {}
  TaskList(const TaskList&) = delete;
  TaskList& operator=(const TaskList&) = delete;

  Handle add(std::shared_ptr<T> task) {
    static_assert(std::is_base_of_v<Task, T>);  // here, where T is complete
    task->owner = owners_.current();
    tasks_.push_back(task);
    return Handle(std::weak_ptr<Task>(std::static_pointer_cast<Task>(task)));
  }

  // Visits every task in the list when the walk began, in the order added, skipping those
  // that ended meanwhile; one added during the walk waits for the next. Ended tasks leave
  // the list after the walk.
  template <class Visit>
  void walk(Visit&& visit) {
    ++walking_;
    struct Done {
      TaskList& list;
      ~Done() {
        if (--list.walking_ == 0) list.prune();
      }
    } done{*this};
    const size_t count = tasks_.size();
    for (size_t i = 0; i < count; ++i) {
      std::shared_ptr<T> task = tasks_[i];  // held: the visit may end it
      if (task->live()) visit(*task);
    }
  }
  // The tasks still to run, for a system that runs them in an order of its own.
  std::vector<std::shared_ptr<T>> live() const {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& t : tasks_)
      if (counts(*t)) out.push_back(t);
    return out;
  }
  // Runs one of the task's callbacks as the task's owner.
  void call(const T& task, const std::function<void()>& fn) { owners_.call(task.owner, fn); }

  size_t pending() const {
    size_t n = 0;
    for (const auto& t : tasks_) n += counts(*t) ? 1 : 0;
    return n;
  }
  std::map<OwnerId, size_t> pendingByOwner() const {  // for the leak checks
    std::map<OwnerId, size_t> out;
    for (const auto& t : tasks_)
      if (counts(*t)) ++out[t->owner];
    return out;
  }
  template <class Pred>
  void cancelIf(Pred&& pred) {
    for (auto& t : tasks_)
      if (pred(*t)) t->cancelled = true;
    if (walking_ == 0) prune();  // during a walk, after it
  }
  void cancelOwnedBy(OwnerId owner) {
    cancelIf([owner](const T& t) { return t.owner == owner; });
  }
  void cancelAll() {
    cancelIf([](const T&) { return true; });
  }
  // Drops the tasks that have ended (and with them what their callbacks hold).
  void prune() {
    std::erase_if(tasks_, [](const auto& t) { return !counts(*t); });
  }

 private:
  static bool counts(const T& t) { return t.live() && !t.gone(); }
  Owners& owners_;
  std::vector<std::shared_ptr<T>> tasks_;
  int walking_ = 0;
};

}  // namespace engine
