/*
 * Runs a Box2D world whose bodies move display objects. Each link in links_ ties a body to its
 * object and owner and remembers where the object was after the last sync. addBody() makes body
 * and link, and the world too if there is none. step() drops the bodies of gone objects, carries
 * the game's own moves into the bodies, steps the world and writes the results back to the
 * objects.
 */
#include "engine/physics/world.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/display/transform.hpp"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kU = Physics::kUnitsPerMetre;
}  // namespace

// The object is held weakly, so a body does not keep it alive. raw is only compared, and still
// names the link when the weak pointer is empty. The body belongs to the world, not to the link.
struct Physics::BodyLink {
  std::weak_ptr<DisplayObject> object;
  const DisplayObject* raw = nullptr;
  b2Body* body = nullptr;
  OwnerId owner = 0;
  // Where the object was after the last sync: a move by the game teleports the body.
  float x = 0, y = 0, rotation = 0;

  bool gone() const {
    auto o = object.lock();
    return !o || o->removed();
  }
};

Physics::Physics(const Owners& owners) : owners_(owners) {}

Physics::~Physics() { stop(); }

void Physics::start() {
  if (world_) return;
  world_ = std::make_unique<b2World>(b2Vec2(gravity_.x, gravity_.y));
}

void Physics::stop() {
  // The links go first, as their body pointers would dangle once the world is destroyed.
  links_.clear();
  world_.reset();  // destroys every body
}

void Physics::setGravity(float gx, float gy) {
  gravity_ = {gx, gy};
  if (world_) {
    world_->SetGravity(b2Vec2(gx, gy));
    // Box2D leaves sleeping bodies out of the step, so a body at rest would not feel the new
    // gravity until something woke it.
    for (auto& l : links_)
      if (l->body) l->body->SetAwake(true);
  }
}

Point Physics::gravity() const { return gravity_; }

Physics::BodyLink* Physics::find(const DisplayObject& object) const {
  // The gone() test keeps a new object that was given a dead one's address from finding the old
  // body.
  for (const auto& l : links_)
    if (l->raw == &object && !l->gone()) return l.get();
  return nullptr;
}

bool Physics::hasBody(const DisplayObject& object) const { return find(object) != nullptr; }

void Physics::addBody(const ObjectRef& object, const BodySpec& spec) {
  if (!object || object->removed()) return;
  start();
  // An object has one body at most: a second call replaces the first, and its velocity is lost.
  removeBody(*object);
  b2BodyDef def;
  switch (spec.type) {
    case BodyType::Dynamic:
      def.type = b2_dynamicBody;
      break;
    case BodyType::Kinematic:
      def.type = b2_kinematicBody;
      break;
    case BodyType::Static:
      def.type = b2_staticBody;
      break;
  }
  // Box2D works in metres and radians: x = 60 becomes 2 m, and a rotation of 90 becomes about
  // 1.57.
  def.position.Set(object->x / kU, object->y / kU);
  def.angle = object->rotation * kPi / 180.0f;
  if (spec.type == BodyType::Kinematic) {
    // A kinematic body must keep moving for ever, so it may never fall asleep.
    def.allowSleep = false;
    def.awake = true;
  }
  b2Body* body = world_->CreateBody(&def);

  // The shape sits on the object's box centre (the anchor point may be elsewhere).
  const Box box = localBox(*object);
  const float sx = std::abs(object->xScale), sy = std::abs(object->yScale);
  // For a box from x0 = 0 to x1 = 60 at scale 2, the centre is 30 * 2 / 30 = 2 m right of the
  // body's origin.
  const b2Vec2 centre(((box.x0 + box.x1) / 2) * sx / kU, ((box.y0 + box.y1) / 2) * sy / kU);
  b2CircleShape circle;
  b2PolygonShape polygon;
  b2FixtureDef fix;
  // A given radius is used as it stands, while a box takes the object's scale.
  if (spec.radius > 0) {
    circle.m_radius = spec.radius / kU;
    circle.m_p = centre;
    fix.shape = &circle;
  } else {
    // SetAsBox takes half sizes. The lower limit keeps an object without width or height from
    // giving a polygon without area.
    const float hx = std::max(0.01f, box.width() * sx / 2 / kU);
    const float hy = std::max(0.01f, box.height() * sy / 2 / kU);
    polygon.SetAsBox(hx, hy, centre, 0);
    fix.shape = &polygon;
  }
  fix.density = spec.density;
  fix.friction = spec.friction;
  fix.restitution = spec.bounce;
  fix.isSensor = spec.isSensor;
  fix.filter.categoryBits = spec.categoryBits;
  fix.filter.maskBits = spec.maskBits;
  // Box2D copies the shape, so the local circle and polygon may end with this method.
  body->CreateFixture(&fix);

  auto link = std::make_unique<BodyLink>();
  link->object = object;
  link->raw = object.get();
  link->body = body;
  link->owner = owners_.current();
  // Starting from the object's present place means the first step sees no move by the game.
  link->x = object->x;
  link->y = object->y;
  link->rotation = object->rotation;
  links_.push_back(std::move(link));
}

void Physics::setLinearVelocity(const DisplayObject& object, float vx, float vy) {
  if (auto* l = find(object)) {
    l->body->SetLinearVelocity(b2Vec2(vx / kU, vy / kU));
    l->body->SetAwake(true);
  }
}

Point Physics::linearVelocity(const DisplayObject& object) const {
  if (auto* l = find(object)) {
    const b2Vec2 v = l->body->GetLinearVelocity();
    return {v.x * kU, v.y * kU};
  }
  return {};
}

void Physics::applyLinearImpulse(const DisplayObject& object, float ix, float iy, float px,
                                 float py) {
  // The point is turned into metres but the impulse is not. An impulse away from the centre of
  // mass also turns the body; the last argument wakes it.
  if (auto* l = find(object))
    l->body->ApplyLinearImpulse(b2Vec2(ix, iy), b2Vec2(px / kU, py / kU), true);
}

// Compares addresses without asking gone(), since this is called for objects just removed, which
// find() would pass over. A null body marks the link, and erasing waits until the loop is done.
void Physics::removeBody(const DisplayObject& object) {
  for (auto& l : links_)
    if (l->raw == &object) {
      if (world_ && l->body) world_->DestroyBody(l->body);
      l->body = nullptr;
    }
  std::erase_if(links_, [](const auto& l) { return l->body == nullptr; });
}

void Physics::prune() {
  for (auto& l : links_)
    if (l->gone()) {
      if (world_ && l->body) world_->DestroyBody(l->body);
      l->body = nullptr;
    }
  std::erase_if(links_, [](const auto& l) { return l->body == nullptr; });
}

void Physics::step(Ms dt) {
  if (!world_) return;
  // After this each linked object is alive, and no game code runs before the method ends, so the
  // loops below use lock() without a null test.
  prune();
  for (auto& l : links_) {
    auto o = l->object.lock();
    // Exact comparison works because the link holds the very values last written to the object.
    // The teleport leaves the body's velocity as it was.
    if (o->x != l->x || o->y != l->y || o->rotation != l->rotation) {
      l->body->SetTransform(b2Vec2(o->x / kU, o->y / kU), o->rotation * kPi / 180.0f);
      l->body->SetAwake(true);
    }
  }
  world_->Step(static_cast<float>(dt / 1000.0), 8, 3);
  for (auto& l : links_) {
    auto o = l->object.lock();
    const b2Vec2 p = l->body->GetPosition();
    o->x = p.x * kU;
    o->y = p.y * kU;
    o->rotation = l->body->GetAngle() * 180.0f / kPi;
    // Copied from the object, not computed again from the body, so rounding in the unit change is
    // not taken for a move next time.
    l->x = o->x;
    l->y = o->y;
    l->rotation = o->rotation;
  }
}

// Links of gone objects can remain until the next step, so they are left out of the count.
size_t Physics::bodies() const {
  return static_cast<size_t>(
      std::count_if(links_.begin(), links_.end(), [](const auto& l) { return !l->gone(); }));
}

std::map<OwnerId, size_t> Physics::bodiesByOwner() const {
  std::map<OwnerId, size_t> out;
  for (const auto& l : links_)
    if (!l->gone()) ++out[l->owner];
  return out;
}

void Physics::removeBodiesOwnedBy(OwnerId owner) {
  for (auto& l : links_)
    if (l->owner == owner) {
      if (world_ && l->body) world_->DestroyBody(l->body);
      l->body = nullptr;
    }
  std::erase_if(links_, [](const auto& l) { return l->body == nullptr; });
}

}  // namespace engine
