/*
 * Moves the game from one scene to another through a queue of requests that update works off, at
 * most one change at a time. begin prepares the new scene, advance sets the two views' alpha on
 * each update, and finish runs the closing handlers and makes the new scene current. While change_
 * is set it decides which scene a purge must spare and whether the old scene still needs its exit.
 * Scene handlers run under their scene's owner id, so that what they start can be cancelled with
 * the scene.
 */
#include "engine/scene/scene_manager.hpp"

#include <algorithm>

#include "engine/core/tasks.hpp"
#include "engine/display/display.hpp"
#include "engine/core/game_time.hpp"
#include "engine/core/log.hpp"

namespace engine {

// View and scene have separate lives: a purge drops the view and keeps the scene object, removeAll
// drops both. The entry itself stays in the map, which keeps the raw pointers in Change valid.
struct SceneManager::Entry {
  std::string name;
  SceneFactory factory;
  std::unique_ptr<Scene> scene;
  std::shared_ptr<Group> view;
  OwnerId owner = 0;
};

struct SceneManager::Change {
  Entry* from = nullptr;  // null for the first scene
  Entry* to = nullptr;
  Effect effect = Effect::None;
  Ms time = 0;
  Ms start = 0;
  bool fromExited = false;
};

SceneManager::SceneManager(SceneHost host) : host_(std::move(host)) {}

SceneManager::~SceneManager() {
  // Scenes go first: their destructors may still let go of engine things.
  for (auto& [name, e] : scenes_) e->scene.reset();
}

// Ids start at 1 and are given on first request, even to a name that has no registered scene;
// registering it later picks up the same id.
OwnerId SceneManager::ownerOf(const std::string& name) {
  auto it = owners_.find(name);
  if (it != owners_.end()) return it->second;
  const OwnerId id = nextOwner_++;
  owners_[name] = id;
  return id;
}

std::string SceneManager::nameOf(OwnerId owner) const {
  for (const auto& [name, id] : owners_)
    if (id == owner) return name;
  return "";
}

void SceneManager::registerScene(const std::string& name, SceneFactory factory) {
  auto& e = scenes_[name];
  if (!e) {
    e = std::make_unique<Entry>();
    e->name = name;
    e->owner = ownerOf(name);
  }
  // Registering a name again replaces only the factory. A scene already loaded stays in use until
  // removeAll unloads it.
  e->factory = std::move(factory);
}

bool SceneManager::known(const std::string& name) const { return scenes_.count(name) != 0; }

SceneManager::Entry* SceneManager::entry(const std::string& name) {
  auto it = scenes_.find(name);
  return it == scenes_.end() ? nullptr : it->second.get();
}

bool SceneManager::changing() const { return change_ != nullptr || !requests_.empty(); }

bool SceneManager::hasView(const std::string& name) const {
  auto it = scenes_.find(name);
  return it != scenes_.end() && it->second->view != nullptr;
}

bool SceneManager::loaded(const std::string& name) const {
  auto it = scenes_.find(name);
  return it != scenes_.end() && it->second->scene != nullptr;
}

std::vector<std::string> SceneManager::scenesWithViews() const {
  std::vector<std::string> out;
  for (const auto& [name, e] : scenes_)
    if (e->view) out.push_back(name);
  return out;
}

void SceneManager::gotoScene(const std::string& name, Effect effect, Ms time) {
  if (!known(name)) {
    log::warn("no scene named " + name);
    return;
  }
  requests_.push_back({name, effect, time});
}

// During a change the scene being left is not protected, although current_ still names it.
bool SceneManager::protectedFromPurge(const Entry& e) const {
  if (change_) return change_->to == &e;  // the scene being entered
  return e.name == current_;              // the scene on screen
}

void SceneManager::purgeScene(const std::string& name) {
  Entry* e = entry(name);
  if (!e || !e->view || protectedFromPurge(*e)) return;
  purge(*e);
}

void SceneManager::purge(Entry& e) {
  if (!e.view) return;
  // This copy keeps the group alive for the handlers and removeSelf, even if the entry's own
  // pointer is reset meanwhile.
  auto view = e.view;
  // A scene being left that is purged before its exit ran gets its exit first.
  if (change_ && change_->from == &e && !change_->fromExited) {
    // Set before the handler runs, so that neither a nested purge nor finish calls exit a second
    // time.
    change_->fromExited = true;
    if (e.scene) host_.owners.runAs(e.owner, [&] { e.scene->exit(*view); });
  }
  if (e.scene) host_.owners.runAs(e.owner, [&] { e.scene->destroy(*view); });
  view->removeSelf();
  e.view.reset();
  // Comes after destroy, so that anything started by that handler is ended too.
  host_.cancelOwnedBy(e.owner);
}

void SceneManager::removeAll() {
  for (auto& [name, e] : scenes_) {
    // The name test matters during a change: going from A to B, protectedFromPurge covers only B,
    // and A must also survive until its exit.
    if (protectedFromPurge(*e) || (change_ && change_->to == e.get()) || name == current_) continue;
    purge(*e);
    if (e->scene) {
      graveyard_.push_back(std::move(e->scene));  // freed between frames, not inside a handler
      // purge returns early for a scene without a view, so a loaded one has its owned work
      // cancelled here.
      host_.cancelOwnedBy(e->owner);
    }
  }
}

void SceneManager::update(Ms now) {
  graveyard_.clear();
  if (change_) advance(now);
  // Only the front request is asked about, so one that is not ready holds back those behind it and
  // the order is kept. Because advance ran first, a change that has just ended lets the next
  // request start in this same update.
  waiting_ = !change_ && !requests_.empty() && ready && !ready(requests_.front().name);
  if (!change_ && !requests_.empty() && !waiting_) {
    // Copied and removed before begin, because a handler may call gotoScene and make the vector
    // reallocate.
    Request r = requests_.front();
    requests_.erase(requests_.begin());
    begin(r.name, r.effect, r.time, now);
  }
}

void SceneManager::begin(const std::string& name, Effect effect, Ms time, Ms now) {
  Entry* to = entry(name);
  if (!to) return;
  Entry* from = current_.empty() ? nullptr : entry(current_);
  if (from == to && to->view) return;  // already there
  if (from == to) from = nullptr;
  // Without a positive time there is no transition, which also keeps the divisions in advance away
  // from zero.
  if (time <= 0) effect = Effect::None;
  // Set before the factory and create run, so that a purge called from them spares the new scene.
  // If the factory fails, the change is dropped and current_ stays as it was.
  change_ = std::make_unique<Change>();
  change_->from = from;
  change_->to = to;
  change_->effect = effect;
  change_->time = time;
  change_->start = now;

  if (!to->scene) {
    host_.owners.runAs(to->owner, [&] { to->scene = to->factory ? to->factory() : nullptr; });
    if (!to->scene) {
      log::warn("scene " + name + " could not be made");
      change_.reset();
      return;
    }
  }
  if (!to->view) {
    host_.owners.runAs(to->owner, [&] { to->view = host_.display.newGroup(&host_.root); });
    auto view = to->view;
    host_.owners.runAs(to->owner, [&] { to->scene->create(*view); });
  }
  if (!change_) return;  // (cannot happen: kept for safety against re-entry)
  if (to->view) {
    to->view->isVisible = true;
    // Starts transparent under an effect, so the new view does not cover the old one before the
    // fade.
    to->view->alpha = effect == Effect::None ? 1.0f : 0.0f;
    to->view->toFront();
    auto view = to->view;
    host_.owners.runAs(to->owner, [&] { to->scene->willEnter(*view); });
  }
  // With no effect this finishes the change at once; otherwise it applies the alphas for elapsed
  // time 0.
  advance(now);
}

void SceneManager::advance(Ms now) {
  Change& c = *change_;
  const Ms elapsed = now - c.start;
  const bool end = c.effect == Effect::None || reached(elapsed, c.time);
  if (!end) {
    const float half = static_cast<float>(c.time / 2);
    float outA = 1, inA = 0;
    if (c.effect == Effect::Fade) {
      // For a time of 400, half is 200: at 100 the old view has alpha 0.5 and the new 0, at 300
      // the old has 0 and the new 0.5.
      if (before(elapsed, half)) {
        outA = 1 - static_cast<float>(elapsed) / half;
        inA = 0;
      } else {
        outA = 0;
        inA = (static_cast<float>(elapsed) - half) / half;
      }
    } else {
      outA = 1 - static_cast<float>(elapsed / c.time);
      inA = static_cast<float>(elapsed / c.time);
    }
    if (c.from && c.from->view) c.from->view->alpha = std::clamp(outA, 0.0f, 1.0f);
    if (c.to->view) c.to->view->alpha = std::clamp(inA, 0.0f, 1.0f);
    return;
  }
  finish();
}

void SceneManager::finish() {
  Change& c = *change_;
  Entry* from = c.from;
  Entry* to = c.to;
  if (from && !c.fromExited) {
    c.fromExited = true;
    if (from->scene && from->view) {
      auto view = from->view;
      host_.owners.runAs(from->owner, [&] { from->scene->exit(*view); });
    }
  }
  if (from && from->view) {
    from->view->isVisible = false;
    from->view->alpha = 1;
  }
  // Switched between the two handlers: exit still sees the old name in current(), enter sees the
  // new one.
  current_ = to->name;
  if (to->view) {
    to->view->alpha = 1;
    to->view->isVisible = true;
    auto view = to->view;
    if (to->scene) host_.owners.runAs(to->owner, [&] { to->scene->enter(*view); });
  }
  if (onEntered) onEntered(to->name);
  if (purgeOnSceneChange) {
    for (auto& [name, e] : scenes_)
      if (e.get() != to && e->view) purge(*e);
  }
  // Cleared last, because the handlers and purges above rely on change_ to protect the entered
  // scene and to know that the old one has had its exit.
  change_.reset();
}

}  // namespace engine
