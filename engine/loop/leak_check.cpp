/*
 * Finds what departed scenes left behind and reports it. After a scene change, findLeaks counts
 * pending work and display objects by owner and keeps the counts of scenes that no longer have a
 * view. Before a callback, the same question is asked of its one owner. Both paths end in fail,
 * which records the failure and then, depending on the mode, warns or aborts.
 */
#include "engine/loop/leak_check.hpp"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

#include "engine/anim/timer.hpp"
#include "engine/anim/tween.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/json.hpp"
#include "engine/core/log.hpp"
#include "engine/display/object.hpp"
#include "engine/display/paint_layer.hpp"
#include "engine/display/stage.hpp"
#include "engine/loop/engine.hpp"
#include "engine/physics/world.hpp"
#include "engine/scene/scene_manager.hpp"

namespace engine {
namespace {

// Each object counts for its own owner, which may differ from its group's. A paint layer with 3
// dots adds 4 to its owner: itself and its paint.
void countObjects(const Group& g, std::map<OwnerId, size_t>& out) {
  for (const auto& c : g.children()) {
    ++out[c->owner];
    if (c->kind() == Kind::Group) countObjects(static_cast<const Group&>(*c), out);
    // The paint is the layer's: its dots and segments go and stay with it.
    if (c->kind() == Kind::PaintLayer) out[c->owner] += static_cast<const PaintLayer&>(*c).size();
  }
}

}  // namespace

std::vector<Leak> findLeaks(Engine& e) {
  // Owner 0 is the app, which outlives every scene, so it is live from the start.
  std::set<OwnerId> live = {0};
  for (const auto& name : e.scenes().scenesWithViews()) live.insert(e.scenes().ownerOf(name));

  std::map<OwnerId, size_t> objects;
  countObjects(e.stage().root(), objects);
  countObjects(e.stage().overlay(), objects);
  const std::pair<const char*, std::map<OwnerId, size_t>> kinds[] = {
      {"timers", e.timers().pendingByOwner()},
      {"tweens", e.tweens().pendingByOwner()},
      {"frameCalls", e.frameCalls().pendingByOwner()},
      {"listeners", e.listenersByOwner()},
      {"sounds", e.audio().voicesByOwner()},
      {"completions", e.audio().completionsByOwner()},
      {"bodies", e.physics().bodiesByOwner()},
      {"objects", objects},
  };
  // Only scenes come and go: an owner that is no scene's is not judged.
  std::vector<Leak> leaks;
  // An owner without a scene name is skipped even when it is not live. The result is ordered by
  // kind, then by owner.
  for (const auto& [kind, byOwner] : kinds)
    for (const auto& [owner, n] : byOwner)
      if (n > 0 && !live.count(owner))
        if (std::string scene = e.scenes().nameOf(owner); !scene.empty())
          leaks.push_back({kind, owner, scene, n});
  return leaks;
}

// Regroups the leaks by owner, in ascending owner order. Timers 2 and bodies 1 of scene a, then
// tweens 3 of scene b, give "a left 2 timers, 1 bodies; b left 3 tweens".
std::string describe(const std::vector<Leak>& leaks) {
  std::map<OwnerId, std::string> lines;
  for (const auto& l : leaks) {
    std::string& line = lines[l.owner];
    if (line.empty())
      line = l.scene + " left";
    else
      line += ",";
    line += ' ';
    line += std::to_string(l.count);
    line += ' ';
    line += l.kind;
  }
  std::string out;
  for (const auto& [owner, line] : lines) out += (out.empty() ? "" : "; ") + line;
  return out;
}

// Runs while the engine is still being built, so it only stores the reference and adds a field.
// The field's function calls the engine later, when it is read.
LeakCheck::LeakCheck(Engine& engine)
#ifdef TILLY_ENGINE_CHECKS
    : mode(Mode::Stop),
#else
    : mode(Mode::Record),
#endif
      engine_(engine) {
  // The automation's "state" shows the checks beside the counts it already gives.
  engine.stateFields.emplace_back("engineChecks", [this] {
    const auto p = engine_.pending();
    auto n = [](size_t v) { return std::to_string(v); };
    return "{\"checks\":" + n(checks_) + ",\"failed\":" + n(failures_) +
           ",\"last\":" + (lastFailure_.empty() ? std::string("null") : json::str(lastFailure_)) +
           ",\"listeners\":" + n(p.listeners) + ",\"bodies\":" + n(p.bodies) +
           ",\"sounds\":" + n(p.sounds) + "}";
  });
}

void LeakCheck::afterSceneChange() {
  if (mode == Mode::Off) return;
  ++checks_;
  auto leaks = findLeaks(engine_);
  if (leaks.empty()) return;
  fail("after the change to " + engine_.scenes().current() + ": " + describe(leaks));
}

// Failures found here raise failures_ but not checks_, which counts scene changes only.
void LeakCheck::beforeCallback(OwnerId owner) {
  if (mode == Mode::Off || owner == 0) return;
  const std::string scene = engine_.scenes().nameOf(owner);
  if (scene.empty() || engine_.scenes().hasView(scene)) return;
  fail("a callback of " + scene + " ran after the scene had gone (in " +
       engine_.scenes().current() + ")");
}

void LeakCheck::fail(const std::string& what) {
  ++failures_;
  lastFailure_ = what;
  // The hook comes before the abort, which ends the program without running destructors, so this
  // is the last chance to note the failure elsewhere.
  if (onFailure) onFailure(lastFailure_);
  if (mode == Mode::Stop) {
    std::fprintf(stderr, "engine check failed %s\n", lastFailure_.c_str());
    std::abort();
  }
  log::warn("engine check failed " + lastFailure_);
}

}  // namespace engine
