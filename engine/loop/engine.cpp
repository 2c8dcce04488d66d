#include "engine/loop/engine.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_time.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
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
  VoiceId play(SoundId sound) override {
    if (!sound) return 0;
    finished_.push_back(++nextVoice_);
    return nextVoice_;
  }
  void stopAll() override { finished_.clear(); }
  void release(SoundId) override {}
  std::vector<VoiceId> finished(Ms) override {
    std::vector<VoiceId> out;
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
  const DisplayObject* boundRaw = nullptr;
  bool gone() const override {
    if (!boundRaw) return false;
    auto o = bound.lock();
    return !o || o->removed();
  }
};

Engine::Engine(Backend backend, EngineOptions options)
    : nullAudio_(std::make_unique<NullAudio>()),
      nullPlatform_(std::make_unique<NullPlatform>()),
      files(options.assetRoot),
      random(options.seed),
      display(stage, files, owners_),
      tweens(owners_, clock_),
      timers(owners_, clock_),
      frameCalls(owners_, clock_),
      input(stage.root(), owners_),
      audio(backend.audio ? *backend.audio : *nullAudio_, files, owners_),
      physics(owners_),
      backend_(backend),
      alive_(std::make_shared<Engine*>(this)),
      listeners_(std::make_unique<TaskList<Listener>>(owners_)) {
  if (!backend_.audio) backend_.audio = nullAudio_.get();
  if (!backend_.platform) backend_.platform = nullPlatform_.get();
  backend_.audio->setClock([this] { return clock_.now; });
  if (backend_.renderer)
    stage.setScreen(backend_.renderer->pixelWidth(), backend_.renderer->pixelHeight());
  display.setRenderer(backend_.renderer);
  input.setOverlay(&stage.overlay());

  owners_.beforeCallback = [this](OwnerId owner) { leakCheck.beforeCallback(owner); };

  std::weak_ptr<Engine*> alive = alive_;
  display.onRemoved = [alive](DisplayObject& o) {
    if (auto e = alive.lock()) (*e)->objectRemoved(o);
  };
  stage.root().onRemoved_ = display.onRemoved;
  stage.overlay().onRemoved_ = display.onRemoved;
  // A pinned object on its way somewhere when the screen changes: its way moves too.
  stage.onPinMoved = [this](DisplayObject& o, float dx, float dy) { tweens.shift(o, dx, dy); };

  audio.onPlay = [this](const std::string& name) {
    if (audio.muted())
      emit("sound", {{"file", quoteJson(name)}, {"muted", "true"}});
    else
      emit("sound", {{"file", quoteJson(name)}});
  };
  scenes = std::make_unique<SceneManager>(
      SceneHost{owners_, display, stage.root(), [this](OwnerId owner) { cancelOwnedBy(owner); }});
  scenes->onEntered = [this](const std::string& name) {
    emit("scene", {{"name", quoteJson(name)}});
  };
  services = std::make_unique<Services>(
      ServicesHost{owners_, display, stage, input, timers,
                   [this](const std::string& ev, const std::vector<EventField>& fields) {
                     emit(ev, fields);
                   }},
      *backend_.platform);
  log::setConsoleSink([alive](const std::string& text) {
    if (auto e = alive.lock()) (*e)->emit("console", {{"text", quoteJson(text)}});
  });
}

Engine::~Engine() {
  // The game's scenes first, while everything they may touch still exists.
  scenes.reset();
  services.reset();
  // Everything still on the stage is removed: handlers that hold their own object let go.
  stage.root().markRemoved();
  stage.overlay().markRemoved();
  listeners_->cancelAll();
  tweens.cancelAll();
  timers.cancelAll();
  frameCalls.cancelAll();
  physics.stop();
  alive_.reset();
  log::setConsoleSink(nullptr);
}

void Engine::cancelOwnedBy(OwnerId owner) {
  timers.cancelOwnedBy(owner);
  tweens.cancelOwnedBy(owner);
  frameCalls.cancelOwnedBy(owner);
  listeners_->cancelOwnedBy(owner);
  audio.cancelOwnedBy(owner);
  physics.removeBodiesOwnedBy(owner);
}

void Engine::objectRemoved(DisplayObject& object) {
  removeListenersOf(object);
  if (!input.focus()) input.releaseFocus();  // a focus on a removed object is let go
  physics.removeBody(object);
}

void Engine::removeListenersOf(const DisplayObject& object) {
  listeners_->cancelIf([&](const Listener& l) { return l.boundRaw == &object; });
}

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
  ++clock_.frame;
  clock_.now = frameTime(clock_.frame);
  display.setNow(clock_.now);

  // Pictures written since the last frame are told of first, as touches are.
  services->finishSaves(services->platform().waitsForSaves());
  timers.update();
  frameCalls.update();
  tweens.update();

  // Per-frame listeners; one added now waits for the next frame.
  listeners_->walk([&](Listener& l) {
    if (l.gone())
      l.done = true;
    else
      listeners_->call(l, l.fn);
  });

  physics.step(kFrameMs);
  display.updateSprites(clock_.now);
  audio.update(clock_.now);
  const bool changing = scenes->changing();
  scenes->update(clock_.now);
  if (changing && !scenes->changing()) leakCheck.afterSceneChange();

  if (render && backend_.renderer) backend_.renderer->render(drawList());
}

void Engine::advance(Ms ms) {
  if (!(ms > 0) || paused_) return;
  const Ms end = clock_.now + ms;
  do {
    step();
  } while (before(clock_.now, end) && !paused_);
}

bool Engine::touch(Phase phase, float x, float y) {
  return input.dispatch(phase, {x, y}, clock_.now);
}

void Engine::digitKey(int digit) {
  // Held, not called through the member: the listener may clear itself (a gate closing).
  if (digit < 0 || digit > 9 || !onDigitKey) return;
  auto listener = onDigitKey;
  listener(digit);
}

DrawList Engine::drawList() {
  display.fitScale();  // after a resize, the twins and text sizes of the new scale
  return buildDrawList(stage, display);
}

std::optional<Pixels> Engine::capture(Group& group, float x, float y, float width, float height) {
  if (!backend_.renderer) return std::nullopt;
  return backend_.renderer->capture(buildCaptureList(stage, display, group, x, y, width, height));
}

namespace {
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
  return countBelow(stage.root()) + countBelow(stage.overlay());
}

Engine::Pending Engine::pending() const {
  Pending p;
  p.timers = timers.pending();
  p.tweens = tweens.pending();
  p.frameCalls = frameCalls.pending();
  p.listeners = listeners_->pending();
  p.bodies = physics.bodies();
  p.sounds = audio.playing();
  p.objects = objectCount();
  return p;
}

std::map<OwnerId, size_t> Engine::listenersByOwner() const { return listeners_->pendingByOwner(); }

void Engine::emit(const std::string& ev, const std::vector<EventField>& fields) {
  if (events) {
    events(ev, fields);
    return;
  }
  if (log::level() == log::Level::Verbose) {
    std::string line = "event " + ev;
    for (const auto& f : fields) line += " " + f.key + "=" + f.json;
    log::info(line);
  }
}

void Engine::setPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  backend_.audio->pauseAll(paused);
}

}  // namespace engine
