// A screen of the game. The scene object lives as long as its module is loaded; its view
// group is made before create and destroyed by a purge.
#pragma once
#include "engine/display/object.hpp"

namespace engine {

class Scene {
 public:
  virtual ~Scene() = default;
  // The view group exists and is empty (first visit, or after a purge).
  virtual void create(Group& view) { (void)view; }
  // Just before the transition into the scene starts.
  virtual void willEnter(Group& view) { (void)view; }
  // When the transition has ended.
  virtual void enter(Group& view) { (void)view; }
  // The scene is being left; runs before the next scene's enter.
  virtual void exit(Group& view) { (void)view; }
  // The scene is purged; its view is removed right after.
  virtual void destroy(Group& view) { (void)view; }
};

}  // namespace engine
