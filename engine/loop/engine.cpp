/*
 * Builds the engine's parts, connects them and runs them in fixed frames. A step moves the clock
 * on, runs the work that is due, then ends in finishFrame, where the scene manager has its turn
 * and the picture is drawn. A scene change still waiting for pictures sets held_, and later steps
 * repeat only that last part, so the frame's other work runs once. Advancing repeats steps up to
 * an end time and can stop at a hold and resume. The parts reach one another through callbacks set
 * in the constructor.
 */
#include "engine/loop/engine.hpp"

#include "engine/anim/timer.hpp"
#include "engine/anim/tween.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/asset_files.hpp"
#include "engine/core/random.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch.hpp"
#include "engine/loop/leak_check.hpp"
#include "engine/physics/world.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_time.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/platform.hpp"
#include "engine/platform/services.hpp"
#include "engine/render/draw_builder.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scene_manager.hpp"

namespace engine {

namespace {

// Plays nothing: every sound "ends" at the next poll, so completions still come.
class NullAudio : public AudioDevice {
 public:
  SoundId load(const std::string&) override { return ++nextSound_; }
  // Every play gets a new voice number, so two plays of one sound complete separately. Sound 0,
  // which load never returns because it counts from 1, starts nothing and gives voice 0.
  VoiceId play(SoundId sound) override {
    if (!sound) return 0;
    finished_.push_back(++nextVoice_);
    return nextVoice_;
  }
  // Voices dropped here before a poll are not reported as finished.
  void stopAll() override { finished_.clear(); }
  void release(SoundId) override {}
  std::vector<VoiceId> finished(Ms) override {
    std::vector<VoiceId> out;
    // The swap hands the list over and leaves the member empty, so a voice is reported once.
    out.swap(finished_);
    return out;
  }
  size_t playing() const override { return finished_.size(); }
  void pauseAll(bool) override {}
  Ms length(SoundId) const override { return 0; }

 private:
  SoundId nextSound_ = 0;
  VoiceId nextVoice_ = 0;
  std::vector<VoiceId> finished_;
};

// Opens, mails and saves nothing (and says so), English, noon.
class NullPlatform : public Platform {
 public:
  bool openUrl(const std::string&) override { return false; }
  bool composeMail(const MailDraft&) override { return false; }
  SaveResult savePicture(const Pixels&) override { return SaveResult::failed("no platform"); }
  std::string language() override { return "en"; }
  std::string osVersion() override { return "none"; }
  LocalTime localTime() override { return {12, 0}; }
};

}  // namespace

struct Engine::Listener : Task {
  std::function<void()> fn;
  std::weak_ptr<DisplayObject> bound;
  // Null marks a listener bound to nothing. Otherwise the address only identifies the object for
  // removeListenersOf; it is compared, not dereferenced, so it may outlast the object.
  const DisplayObject* boundRaw = nullptr;
  // A bound listener is gone once its object is destroyed or marked removed, even while something
  // else still holds that object. An unbound one ends only by being cancelled.
  bool gone() const override {
    if (!boundRaw) return false;
    auto o = bound.lock();
    return !o || o->removed();
  }
};

// Members are initialised in the order the header declares them, not the order listed here.
// backend_ comes after audio_, so the audio is given the parameter, not the member. stateFields
// already exists when the LeakCheck constructor adds to it, while scenes_ and services_ stay null
// until the body makes them.
Engine::Engine(Backend backend, EngineOptions options)
    : nullAudio_(std::make_unique<NullAudio>()),
      nullPlatform_(std::make_unique<NullPlatform>()),
      stage_(std::make_unique<Stage>()),
      files_(std::make_unique<AssetFiles>(options.assetRoot)),
      random_(std::make_unique<Random>(options.seed)),
      display_(std::make_unique<Display>(*stage_, *files_, owners_)),
      tweens_(std::make_unique<Tweens>(owners_, clock_)),
      timers_(std::make_unique<Timers>(owners_, clock_)),
      frameCalls_(std::make_unique<FrameCalls>(owners_, clock_)),
      input_(std::make_unique<Input>(stage_->root(), owners_)),
      audio_(
          std::make_unique<Audio>(backend.audio ? *backend.audio : *nullAudio_, *files_, owners_)),
      physics_(std::make_unique<Physics>(owners_)),
      leakCheck_(std::make_unique<LeakCheck>(*this)),
      backend_(backend),
      alive_(std::make_shared<Engine*>(this)),
      listeners_(std::make_unique<TaskList<Listener>>(owners_)) {
  if (!backend_.audio) backend_.audio = nullAudio_.get();
  if (!backend_.platform) backend_.platform = nullPlatform_.get();
  backend_.audio->setClock([this] { return clock_.now; });
  if (backend_.renderer)
    stage_->setScreen(backend_.renderer->pixelWidth(), backend_.renderer->pixelHeight());
  display_->setRenderer(backend_.renderer);
  input_->setOverlay(&stage_->overlay());

  // The check asks the scene manager about any owner other than 0, so scenes_ has to exist before
  // a scene's callback runs.
  owners_.beforeCallback = [this](OwnerId owner) { leakCheck_->beforeCallback(owner); };

  // Display objects can be held by shared pointers that outlive the engine. Their removal hook and
  // the console sink therefore carry a weak link, and do nothing once the destructor has reset
  // alive_.
  std::weak_ptr<Engine*> alive = alive_;
  display_->onRemoved = [alive](DisplayObject& o) {
    if (auto e = alive.lock()) (*e)->objectRemoved(o);
  };
  stage_->root().onRemoved_ = display_->onRemoved;
  stage_->overlay().onRemoved_ = display_->onRemoved;
  // A pinned object on its way somewhere when the screen changes: its way moves too.
  stage_->onPinMoved = [this](DisplayObject& o, float dx, float dy) { tweens_->shift(o, dx, dy); };

  audio_->onPlay = [this](const std::string& name) {
    emit(events::Sound{.file = name, .muted = audio_->muted()});
  };
  // The scene manager gets the means to end an owner's work as a callback, since that work is
  // spread over parts it is not handed.
  scenes_ = std::make_unique<SceneManager>(SceneHost{
      owners_, *display_, stage_->root(), [this](OwnerId owner) { cancelOwnedBy(owner); }});
  scenes_->onEntered = [this](const std::string& name) { emit(events::Scene{.name = name}); };
  services_ =
      std::make_unique<Services>(ServicesHost{owners_, *display_, *stage_, *input_, *timers_,
                                              [this](const Event& event) { emit(event); }},
                                 *backend_.platform);
  log::setConsoleSink([alive](const std::string& text) {
    if (auto e = alive.lock()) (*e)->emit(events::Console{.text = text});
  });
}

Engine::~Engine() {
  // The game's scenes first, while everything they may touch still exists.
  scenes_.reset();
  // The services hold references to the display, stage, input and timers, so they go before any of
  // these.
  services_.reset();
  // Everything still on the stage is removed: handlers that hold their own object let go.
  stage_->root().markRemoved();
  stage_->overlay().markRemoved();
  // The tasks are cancelled while every part their callbacks may have captured still exists.
  listeners_->cancelAll();
  tweens_->cancelAll();
  timers_->cancelAll();
  frameCalls_->cancelAll();
  physics_->stop();
  // Reset only now, so that removals during the steps above could still reach the listeners, input
  // and physics.
  alive_.reset();
  log::setConsoleSink(nullptr);
}

// Ends an owner's work in every part that runs or moves something for it. Display objects are not
// touched here; findLeaks counts those that remain on the stage.
void Engine::cancelOwnedBy(OwnerId owner) {
  timers_->cancelOwnedBy(owner);
  tweens_->cancelOwnedBy(owner);
  frameCalls_->cancelOwnedBy(owner);
  listeners_->cancelOwnedBy(owner);
  audio_->cancelOwnedBy(owner);
  physics_->removeBodiesOwnedBy(owner);
}

void Engine::objectRemoved(DisplayObject& object) {
  removeListenersOf(object);
  if (!input_->focus()) input_->releaseFocus();  // a focus on a removed object is let go
  physics_->removeBody(object);
}

void Engine::removeListenersOf(const DisplayObject& object) {
  listeners_->cancelIf([&](const Listener& l) { return l.boundRaw == &object; });
}

// A missing function, or an object already removed, adds nothing and returns an empty handle. The
// object must be owned by a shared pointer: otherwise weak_from_this is empty and the listener
// counts as gone at its first turn.
Handle Engine::onEnterFrame(std::function<void()> fn, DisplayObject* boundTo) {
  if (!fn) return Handle();
  auto l = std::make_shared<Listener>();
  l->fn = std::move(fn);
  if (boundTo) {
    if (boundTo->removed()) return Handle();
    l->bound = boundTo->weak_from_this();
    l->boundRaw = boundTo;
  }
  return listeners_->add(std::move(l));
}

void Engine::step(bool render) {
  if (paused_) return;
  // A held frame has already run its timers, tweens, listeners and physics. Only its end is tried
  // again, with the changing flag saved at the time, and the clock stays where it is.
  if (held_) {
    finishFrame(changingWhenHeld_, render);
    return;
  }
  ++clock_.frame;
  // The time is taken from the frame number, not added up: at 1000/60 ms a frame, frame 3 is at 50
  // ms.
  clock_.now = frameTime(clock_.frame);
  display_->setNow(clock_.now);

  // Pictures written since the last frame are told of first, as touches are.
  services_->finishSaves(services_->platform().waitsForSaves());
  timers_->update();
  frameCalls_->update();
  tweens_->update();

  // Per-frame listeners; one added now waits for the next frame.
  listeners_->walk([&](Listener& l) {
    if (l.gone())
      l.done = true;
    else
      listeners_->call(l, l.fn);
  });

  physics_->step(kFrameMs);
  display_->updateSprites(clock_.now);
  audio_->update(clock_.now);
  // The flag is read before finishFrame updates the scene manager, so that the two states can be
  // compared there.
  finishFrame(scenes_->changing(), render);
}

// The end of a frame: the scene manager's turn, then the picture. A scene change that has
// to wait for its pictures holds the frame here until a later step finds them there.
void Engine::finishFrame(bool changing, bool render) {
  scenes_->update(clock_.now);
  held_ = scenes_->waiting();
  if (held_) {
    changingWhenHeld_ = changing;
    return;
  }
  // True before the update and false after it means that a change ended in this frame, the moment
  // when nothing of the old scene should remain.
  if (changing && !scenes_->changing()) leakCheck_->afterSceneChange();

  if (render && backend_.renderer) backend_.renderer->render(drawList());
  // Runs for unrendered frames too, but not for a held one, which has returned above.
  display_->uploadAhead();
}

// The end is an absolute time and frames are whole, so a run may overshoot: from 0, advance(40)
// runs the frames at about 16.7, 33.3 and 50 ms.
bool Engine::advance(Ms ms) {
  if (!(ms > 0) || paused_) return !held_;
  advanceEnd_ = clock_.now + ms;
  advancing_ = true;
  return goOnAdvancing();
}

bool Engine::goOnAdvancing() {
  if (!advancing_) return !held_;
  // The first step runs unconditionally, which is also what retries a held frame. A pause during
  // the run ends it, and the time left over is dropped.
  do {
    step();
  } while (!held_ && before(clock_.now, advanceEnd_) && !paused_);
  // advancing_ and advanceEnd_ stay set, so the next call carries on to the same end.
  if (held_) return false;
  advancing_ = false;
  return true;
}

bool Engine::touch(Phase phase, float x, float y) {
  return input_->dispatch(phase, {x, y}, clock_.now);
}

void Engine::digitKey(int digit) {
  // Held, not called through the member: the listener may clear itself (a gate closing).
  if (digit < 0 || digit > 9 || !onDigitKey) return;
  auto listener = onDigitKey;
  listener(digit);
}

DrawList Engine::drawList() {
  display_->fitScale();  // after a resize, the twins and text sizes of the new scale
  return buildDrawList(*stage_, *display_);
}

std::optional<Pixels> Engine::capture(Group& group, float x, float y, float width, float height) {
  if (!backend_.renderer) return std::nullopt;
  return backend_.renderer->capture(
      buildCaptureList(*stage_, *display_, group, x, y, width, height));
}

namespace {
// Counts everything under a group but not the group itself. A group holding a paint layer of 5
// dots and a subgroup of 2 sprites gives 2 + 5 + 2 = 9.
size_t countBelow(const Group& g) {
  size_t n = g.numChildren();
  for (const auto& c : g.children())
    if (c->kind() == Kind::Group)
      n += countBelow(static_cast<const Group&>(*c));
    else if (c->kind() == Kind::PaintLayer)
      n += static_cast<const PaintLayer&>(*c).size();  // every dot and segment counts
  return n;
}
}  // namespace

size_t Engine::objectCount() const {
  return countBelow(stage_->root()) + countBelow(stage_->overlay());
}

Engine::Pending Engine::pending() const {
  Pending p;
  p.timers = timers_->pending();
  p.tweens = tweens_->pending();
  p.frameCalls = frameCalls_->pending();
  p.listeners = listeners_->pending();
  p.bodies = physics_->bodies();
  p.sounds = audio_->playing();
  p.objects = objectCount();
  return p;
}

std::map<OwnerId, size_t> Engine::listenersByOwner() const { return listeners_->pendingByOwner(); }

// A sink takes the event instead of the log. The text is built only at verbose level, so unheard
// events cost little.
void Engine::emit(const Event& event) {
  if (events) {
    events(event);
    return;
  }
  if (log::level() == log::Level::Verbose) log::info("event " + describe(event));
}

void Engine::setPaused(bool paused) {
  // The audio device is told only of real changes, so repeating a call does not pause or resume it
  // twice.
  if (paused == paused_) return;
  paused_ = paused;
  backend_.audio->pauseAll(paused);
}

}  // namespace engine
