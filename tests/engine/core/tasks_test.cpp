/*
 * Checks who owns queued work and how it ends. Owners holds the current owner, which runAs() sets
 * for the length of a function; TaskList stamps that owner on each task added, so that work can be
 * counted, cancelled and called back by owner. Walks are checked against changes made while they
 * run.
 */
#include "engine/core/tasks.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

struct Job : Task {
  std::string name;
  bool lost = false;  // stands for a removed target
  bool gone() const override { return lost; }
};

std::shared_ptr<Job> job(const std::string& name) {
  auto j = std::make_shared<Job>();
  j->name = name;
  return j;
}

TEST(TaskList, WorkBelongsToWhoeverRanWhenItWasAddedAndEndsWithThem) {
  Owners owners;
  TaskList<Job> list(owners);
  // Added outside any runAs(), so it belongs to owner 0.
  list.add(job("app"));
  owners.runAs(3, [&] {
    list.add(job("scene a"));
    list.add(job("scene a too"));
  });
  owners.runAs(4, [&] { list.add(job("scene b")); });
  EXPECT_EQ(owners.current(), 0u);
  EXPECT_EQ(list.pendingByOwner(), (std::map<OwnerId, size_t>{{0, 1}, {3, 2}, {4, 1}}));

  list.cancelOwnedBy(3);
  EXPECT_EQ(list.pending(), 2u);
  EXPECT_EQ(list.pendingByOwner(), (std::map<OwnerId, size_t>{{0, 1}, {4, 1}}));
  list.cancelAll();
  EXPECT_EQ(list.pending(), 0u);
}

TEST(TaskList, AWalkSeesTheTasksOfItsStartAndSkipsThoseEndedOnTheWay) {
  Owners owners;
  TaskList<Job> list(owners);
  Handle second;
  list.add(job("first"));
  second = list.add(job("second"));
  list.add(job("third"));
  auto lost = job("lost");
  list.add(lost);
  lost->lost = true;  // counted no more, though the walk still hands it over to be ended

  std::vector<std::string> seen;
  list.walk([&](Job& j) {
    seen.push_back(j.name);
    if (j.name == "first") {
      second.cancel();
      list.cancelOwnedBy(7);  // a cancel inside the walk must not shift what is left
      list.add(job("added on the way"));
    }
  });
  // The second was cancelled before its turn, and the new task was not there when the walk began.
  // The next walk sees the new one but not the lost one, which this walk ended.
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "third", "lost"}));
  EXPECT_EQ(list.pending(), 3u);  // first, third, and the one added on the way

  seen.clear();
  list.walk([&](Job& j) { seen.push_back(j.name); });
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "third", "added on the way"}));
}

TEST(Owners, ACallbackRunsAsItsOwnerAfterTheCheckAndTheOwnerIsBackEvenWhenItThrows) {
  Owners owners;
  std::vector<OwnerId> checked;
  owners.beforeCallback = [&](OwnerId o) { checked.push_back(o); };
  TaskList<Job> list(owners);
  auto j = job("j");
  owners.runAs(5, [&] { list.add(j); });

  OwnerId ranAs = 0;
  // The current owner is 0 here; call() switches to 5, the owner stamped on the task. The check
  // ran once, for this call, and not for the runAs() that added the task.
  list.call(*j, [&] { ranAs = owners.current(); });
  EXPECT_EQ(ranAs, 5u);
  EXPECT_EQ(checked, (std::vector<OwnerId>{5}));

  EXPECT_THROW(owners.runAs(9, [] { throw std::runtime_error("boom"); }), std::runtime_error);
  EXPECT_EQ(owners.current(), 0u);
  // Leaving the inner run restores the owner around it, 2, and not 0.
  owners.runAs(2, [&] {
    owners.runAs(8, [] {});
    EXPECT_EQ(owners.current(), 2u);
  });
}

}  // namespace
}  // namespace engine
