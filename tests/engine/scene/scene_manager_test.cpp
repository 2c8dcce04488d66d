// Scene flow: lifecycle order across a change with each effect, purges, module unload,
// owner cancellation.
#include "engine/scene/scene_manager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/engine.hpp"

namespace engine {
namespace {

struct Log {
  std::vector<std::string> lines;
  void add(const std::string& s) { lines.push_back(s); }
};

class Recorder : public Scene {
 public:
  Recorder(std::string name, Log& log, std::function<void(Group&)> onEnter = nullptr)
      : name_(std::move(name)), log_(log), onEnter_(std::move(onEnter)) {}
  void create(Group&) override { log_.add(name_ + ".create"); }
  void willEnter(Group&) override { log_.add(name_ + ".willEnter"); }
  void enter(Group& v) override {
    log_.add(name_ + ".enter");
    if (onEnter_) onEnter_(v);
  }
  void exit(Group&) override { log_.add(name_ + ".exit"); }
  void destroy(Group&) override { log_.add(name_ + ".destroy"); }

 private:
  std::string name_;
  Log& log_;
  std::function<void(Group&)> onEnter_;
};

struct SceneFixture : ::testing::Test {
  Engine e{Backend{}, EngineOptions{}};
  Log log;
  int factoryRuns = 0;
  void add(const std::string& name, std::function<void(Group&)> onEnter = nullptr) {
    e.scenes->registerScene(name, [this, name, onEnter] {
      ++factoryRuns;
      log.add(name + ".load");
      return std::make_unique<Recorder>(name, log, onEnter);
    });
  }
};

TEST_F(SceneFixture, FirstChangeHappensAtTheNextFrame) {
  add("a");
  e.scenes->gotoScene("a");
  EXPECT_TRUE(e.scenes->changing());
  EXPECT_TRUE(log.lines.empty());
  e.step();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"a.load", "a.create", "a.willEnter", "a.enter"}));
  EXPECT_EQ(e.scenes->current(), "a");
  EXPECT_FALSE(e.scenes->changing());
}

}  // namespace
}  // namespace engine
