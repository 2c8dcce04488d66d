// A physics world over Box2D. Positions are content units; the world works in metres at
// 30 content units a metre, y pointing down the screen (gravity (0, -5) pulls upwards).
// A body follows nothing: its display object follows it, synced after every step.
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/tasks.hpp"
#include "engine/core/types.hpp"
#include "engine/display/object.hpp"

class b2World;
class b2Body;

namespace engine {

enum class BodyType { Dynamic, Kinematic, Static };

struct BodySpec {
  BodyType type = BodyType::Dynamic;
  float density = 1, friction = 0.3f, bounce = 0;
  float radius = 0;  // > 0: a circle; 0: a box of the object's scaled size
  uint16_t categoryBits = 1, maskBits = 0xFFFF;
  bool isSensor = false;
};

class Physics {
 public:
  static constexpr float kUnitsPerMetre = 30;
  explicit Physics(const Owners& owners);
  ~Physics();

  void start();  // makes the world if there is none; gravity (0, 9.8)
  bool started() const { return world_ != nullptr; }
  void stop();                          // destroys the world and every body
  void setGravity(float gx, float gy);  // metres / s^2
  Point gravity() const;

  // Gives the object a body at its current position and rotation. The body goes with the
  // object: removing the object destroys the body.
  void addBody(const ObjectRef& object, const BodySpec& spec);
  // Units per second.
  void setLinearVelocity(const DisplayObject& object, float vx, float vy);
  Point linearVelocity(const DisplayObject& object) const;
  // Impulse in the world's own units (newton seconds), at a point in content units.
  void applyLinearImpulse(const DisplayObject& object, float ix, float iy, float px, float py);
  bool hasBody(const DisplayObject& object) const;
  // Destroys the object's body (the engine does it when the object is removed).
  void removeBody(const DisplayObject& object);

  // One step of dt ms, then every display object takes its body's position and rotation;
  // bodies of removed objects are destroyed. An object the game moved since the last step
  // takes its body along (the body is set to the object's x, y and rotation first).
  void step(Ms dt);
  size_t bodies() const;
  std::map<OwnerId, size_t> bodiesByOwner() const;  // for the leak checks
  void removeBodiesOwnedBy(OwnerId owner);

 private:
  struct BodyLink;
  const Owners& owners_;  // a new body belongs to the owner running
  BodyLink* find(const DisplayObject& object) const;
  void prune();
  Point gravity_{0, 9.8f};
  std::unique_ptr<b2World> world_;
  std::vector<std::unique_ptr<BodyLink>> links_;
};

}  // namespace engine
