// Scenes by name, changes with an effect, purges, and the hand-over record.
//
// A change is requested at any moment and carried out between frames:
//   1. the new scene's module is loaded (its factory runs) if it is not loaded;
//   2. if it has no view, a view group is made and create runs;
//   3. willEnter runs; the transition starts:
//        None: at once; Fade: the old view fades out in time/2, then the new fades in
//        in time/2; CrossFade: both at once over time;
//   4. when the transition ends: the old scene's exit, then the new scene's enter, then
//      (when purgeOnSceneChange is set) every other scene that has a view is purged.
// A request made while a change is running is carried out once that change has ended.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/types.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

class Display;
class Group;
class Owners;

// What the scene manager reaches of the engine: who runs now, where views are made, and
// the way everything an owner left running is ended.
struct SceneHost {
  Owners& owners;
  Display& display;
  Group& root;  // the stage's root: views are made in it
  std::function<void(OwnerId)> cancelOwnedBy;
};

enum class Effect { None, Fade, CrossFade };

using SceneFactory = std::function<std::unique_ptr<Scene>()>;

class SceneManager {
 public:
  explicit SceneManager(SceneHost host);
  ~SceneManager();

  // Makes a scene known by name; the factory is its module load.
  void registerScene(const std::string& name, SceneFactory factory);
  bool known(const std::string& name) const;

  void gotoScene(const std::string& name, Effect effect = Effect::None, Ms time = 0);
  // Runs destroy and removes the view; the module stays loaded. No view: nothing happens.
  // The scene being entered (or, between changes, the current one) is not purged. A scene
  // being left that is purged before its exit has run gets its exit first. Everything the
  // scene owned (timers, tweens, frame calls, listeners, sound completions, bodies) ends.
  void purgeScene(const std::string& name);
  // Purges every scene but the current one (and the one being entered) and unloads their
  // modules (the next change to them loads them afresh). Ends everything they owned.
  void removeAll();
  bool purgeOnSceneChange = false;

  // The scene entered last (empty before the first), and whether a change is running.
  const std::string& current() const { return current_; }
  bool changing() const;
  bool hasView(const std::string& name) const;
  bool loaded(const std::string& name) const;
  std::vector<std::string> scenesWithViews() const;

  // The hand-over record, unset at start.
  std::optional<int> levelVar;
  std::optional<int> piecenum;
  std::optional<bool> rotvalue;

  // Called after a scene's enter handler has run. The engine sets it to emit the "scene"
  // event; whoever replaces it takes that duty over.
  std::function<void(const std::string&)> onEntered;

  // Carries out a pending change request and advances a running transition. Called once
  // a frame by the engine, between frames.
  void update(Ms now);
  // Whether a scene's pictures are there to be shown (unset: always). A change to a scene
  // that is not ready waits before its module loads: waiting() until an update finds it
  // ready (the engine holds its frame meanwhile).
  std::function<bool(const std::string& scene)> ready;
  bool waiting() const { return waiting_; }

  // The owner id of a scene's tasks and objects (stable for the run).
  OwnerId ownerOf(const std::string& name);
  // The scene an owner id stands for; "" for the app and unknown ids.
  std::string nameOf(OwnerId owner) const;

 private:
  struct Entry;
  struct Change;
  Entry* entry(const std::string& name);
  void begin(const std::string& name, Effect effect, Ms time, Ms now);
  void advance(Ms now);
  void finish();
  void purge(Entry& e);
  bool protectedFromPurge(const Entry& e) const;
  SceneHost host_;
  std::map<std::string, std::unique_ptr<Entry>> scenes_;
  std::string current_;
  std::unique_ptr<Change> change_;
  struct Request {
    std::string name;
    Effect effect;
    Ms time;
  };
  std::vector<Request> requests_;
  bool waiting_ = false;
  OwnerId nextOwner_ = 1;
  std::map<std::string, OwnerId> owners_;
  std::vector<std::unique_ptr<Scene>> graveyard_;  // unloaded modules, freed next update
};

}  // namespace engine
