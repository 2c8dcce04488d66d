// The engine: one clock, the display tree, tweens, timers, frame calls, touches, scenes,
// sound, physics and platform services, advanced in fixed frames of 1000/60 ms.
//
// Within a frame, in this order: queued input events, engine timers that are due,
// frame-counted calls, tweens, per-frame listeners, physics step and sync, sprites,
// the scene manager (pending changes, transitions), render.
//
// A scene reaches the parts below through the engine (`engine.tweens().to(...)`); the
// engine's own lower layers are handed only the parts they use (see docs/architecture.md).
// Every part is held by pointer and declared here only, so that a file including the
// engine does not compile the whole engine: include the headers of the parts you use.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/frame_clock.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/tasks.hpp"
#include "engine/core/types.hpp"
#include "engine/platform/events.hpp"

namespace engine {

class Audio;
class AudioDevice;
class AssetFiles;
class Display;
class DisplayObject;
class FrameCalls;
class Group;
class Input;
class LeakCheck;
class Physics;
class Random;
class Stage;
class Timers;
class Tweens;
enum class Phase;
class Platform;
class Renderer;
class SceneManager;
class Services;
struct DrawList;
struct Pixels;

// What a backend hands the engine. The engine does not own them.
struct Backend {
  Renderer* renderer = nullptr;  // may be null in pure logic tests (nothing is drawn)
  AudioDevice* audio = nullptr;  // null: a silent stand-in whose sounds end at once
  Platform* platform = nullptr;  // null: a stand-in that opens, mails and saves nothing
};

struct EngineOptions {
  std::string assetRoot;
  uint64_t seed = 1;
};

class Engine {
 public:
  Engine(Backend backend, EngineOptions options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // --- The clock and the loop ---

  // Time of the current frame, ms since start.
  Ms now() const { return clock_.now; }
  uint64_t frameNumber() const { return clock_.frame; }
  // Runs one frame (see the order above) and renders it when a renderer is present and
  // `render` is set. A frame run without rendering still leaves everything it adds to a
  // cached layer for the next frame that renders.
  void step(bool render = true);
  // Runs frames until `ms` more milliseconds have passed (at least one frame when ms > 0).
  // False when the game was held on the way (held()): goOnAdvancing() ends the run.
  bool advance(Ms ms);
  // Carries a held advance on to its end; false while the game is still held.
  bool goOnAdvancing();
  // Delivers a touch now, between frames (content units).
  bool touch(Phase phase, float x, float y);
  // A digit 0 to 9 typed on a keyboard, delivered now to whoever listens (the parents'
  // gate while it is open takes it as a press of that key); nothing listens otherwise.
  std::function<void(int digit)> onDigitKey;
  void digitKey(int digit);

  // Time stops while the window is hidden: frames are not run and sounds pause.
  void setPaused(bool paused);
  bool paused() const { return paused_; }
  // Held: a frame stopped before entering a scene whose pictures are still on their way
  // (scenes->ready said no; the browser fetches them after the first frame). Its time
  // stands still and nothing is drawn; each step asks again, and the frame goes on from
  // where it stopped once they are there, so the game plays the same frames as unheld.
  bool held() const { return held_; }

  // Leaving. In kiosk mode the window's close request (and Escape) only asks the game,
  // which ends the run with requestQuit() once it agrees (after its parents' gate); the
  // window's loop ends between frames. Without a handler a close request is refused.
  std::function<void()> onCloseRequest;
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // --- Owners: a scene, or 0 for the app ---

  // Runs `fn` as `owner`: objects and tasks made inside belong to it.
  void runAs(OwnerId owner, const std::function<void()>& fn) { owners_.runAs(owner, fn); }
  OwnerId currentOwner() const { return owners_.current(); }
  // Ends every timer, tween, frame call, listener, sound completion and body of an owner.
  void cancelOwnedBy(OwnerId owner);

  // Per-frame listeners, run in the order they were added. A listener bound to an object
  // stops when the object is removed.
  Handle onEnterFrame(std::function<void()> fn, DisplayObject* boundTo = nullptr);
  // Ends every listener bound to the object (what the safe removal does).
  void removeListenersOf(const DisplayObject& object);

  // --- Drawing ---

  // Builds the draw list of the current frame (screen).
  DrawList drawList();
  // Draws a group alone into a picture of the given content rectangle (at the stage's
  // pixel scale): the capture of a group for saving.
  std::optional<Pixels> capture(Group& group, float x, float y, float width, float height);
  Renderer* renderer() const { return backend_.renderer; }
  const Backend& backend() const { return backend_; }

  // --- Reports and checks (the automation, the monkey and the leak check read them) ---

  // Reported happenings: the automation prints them; otherwise they are logged (verbose).
  // The engine reports by itself: "scene" (scenes->onEntered), "sound" (audio.onPlay),
  // "console" (the log's console sink), and the services' "url", "analytics", "mail",
  // "save" and "alert".
  void emit(const Event& event);

  struct Pending {
    size_t timers = 0, tweens = 0, frameCalls = 0, listeners = 0, bodies = 0, sounds = 0,
           objects = 0;
  };
  Pending pending() const;
  std::map<OwnerId, size_t> listenersByOwner() const;
  size_t objectCount() const;  // display objects in the tree (root and overlay included)

 private:
  // Made before every part that uses them: the stand-ins for parts a backend does not
  // give, who runs now (every part that gives what it makes an owner) and the frame's
  // time, which only the loop writes.
  std::unique_ptr<AudioDevice> nullAudio_;
  std::unique_ptr<Platform> nullPlatform_;
  Owners owners_;
  FrameClock clock_;

 public:
  // --- Hooks its driver sets ---

  EventSink events;  // set by the automation; otherwise emit() logs
  // Extra "state" fields the game adds (name -> encoded JSON value).
  std::vector<std::pair<std::string, std::function<std::string()>>> stateFields;

  // --- The parts (made in the order below) ---

  Stage& stage() { return *stage_; }
  const Stage& stage() const { return *stage_; }
  AssetFiles& files() { return *files_; }
  const AssetFiles& files() const { return *files_; }
  Random& random() { return *random_; }
  const Random& random() const { return *random_; }
  Display& display() { return *display_; }
  const Display& display() const { return *display_; }
  Tweens& tweens() { return *tweens_; }
  const Tweens& tweens() const { return *tweens_; }
  Timers& timers() { return *timers_; }
  const Timers& timers() const { return *timers_; }
  FrameCalls& frameCalls() { return *frameCalls_; }
  const FrameCalls& frameCalls() const { return *frameCalls_; }
  Input& input() { return *input_; }
  const Input& input() const { return *input_; }
  Audio& audio() { return *audio_; }
  const Audio& audio() const { return *audio_; }
  Physics& physics() { return *physics_; }
  const Physics& physics() const { return *physics_; }
  LeakCheck& leakCheck() { return *leakCheck_; }
  const LeakCheck& leakCheck() const { return *leakCheck_; }
  SceneManager& scenes() { return *scenes_; }
  const SceneManager& scenes() const { return *scenes_; }
  Services& services() { return *services_; }
  const Services& services() const { return *services_; }

 private:
  // The parts, in the order they are made.
  std::unique_ptr<Stage> stage_;  // the screen: root and overlay groups, content size and scale
  std::unique_ptr<AssetFiles> files_;       // the asset folder
  std::unique_ptr<Random> random_;          // the game's one seeded random source
  std::unique_ptr<Display> display_;        // makes display objects; pictures, atlases and text
  std::unique_ptr<Tweens> tweens_;          // property animations
  std::unique_ptr<Timers> timers_;          // callbacks after a time
  std::unique_ptr<FrameCalls> frameCalls_;  // callbacks after a number of frames
  std::unique_ptr<Input> input_;            // touches: hit tests, focus, the modal handler
  std::unique_ptr<Audio> audio_;            // sounds and their completions
  std::unique_ptr<Physics> physics_;        // bodies that move display objects
  std::unique_ptr<SceneManager> scenes_;    // engine/scene/scene_manager.hpp
  std::unique_ptr<Services> services_;      // engine/platform/services.hpp
  // Runs between frames whenever a scene change (or a chain of them) has ended.
  std::unique_ptr<LeakCheck> leakCheck_;

 private:
  struct Listener;
  void objectRemoved(DisplayObject& object);
  Backend backend_;
  std::shared_ptr<Engine*> alive_;  // removal hooks of objects reach the engine only while it lives
  bool paused_ = false;
  bool held_ = false;
  bool changingWhenHeld_ = false;
  bool advancing_ = false;
  Ms advanceEnd_ = 0;
  void finishFrame(bool changing, bool render);
  bool quitRequested_ = false;
  std::unique_ptr<TaskList<Listener>> listeners_;  // Listener is complete only in engine.cpp
};

}  // namespace engine
