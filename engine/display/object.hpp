// The display tree: groups of images, rectangles, circles, lines, sprites and layers of
// paint (paint_layer.hpp).
// Positions are content units, rotation degrees clockwise, alpha in [0, 1].
// Objects are shared: a group owns its children, and scenes keep shared_ptrs to what they
// need. Removing an object takes it out of the tree for good: tweens on it stop quietly,
// its per-frame listeners and touch focus are released, and it is never drawn again.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/types.hpp"

namespace engine {

class Group;
class DisplayObject;
class Engine;
struct TouchEvent;
struct TextureRef;  // a loaded picture, shared between objects (render/textures.hpp)
struct AlphaMap;    // alpha channel of a mask picture, for mask-tested touches

// What the automation tree reports as "kind".
enum class Kind { Group, Image, Rect, Circle, Line, Sprite, PaintLayer };
const char* kindName(Kind kind);

// Named fields the game keeps on an object (num, fieldpos, on, active, name, id...).
// The automation tree reports them as they are.
using FieldValue = std::variant<bool, double, std::string>;

// The fields of one object: a map that is only made when the first field is set, so the
// many objects that have none carry one empty pointer each.
class FieldMap {
 public:
  using Map = std::map<std::string, FieldValue>;
  FieldValue& operator[](const std::string& name) { return made()[name]; }
  size_t count(const std::string& name) const { return map_ ? map_->count(name) : 0; }
  Map::const_iterator find(const std::string& name) const {
    return map_ ? map_->find(name) : none().end();
  }
  Map::const_iterator begin() const { return map_ ? map_->begin() : none().begin(); }
  Map::const_iterator end() const { return map_ ? map_->end() : none().end(); }
  size_t size() const { return map_ ? map_->size() : 0; }
  bool empty() const { return size() == 0; }

 private:
  static const Map& none();
  Map& made() {
    if (!map_) map_ = std::make_unique<Map>();
    return *map_;
  }
  std::unique_ptr<Map> map_;
};

// What the engine does when an object is removed, shared by every object it made: one
// pointer an object.
class RemovalHook {
 public:
  using Fn = std::function<void(class DisplayObject&)>;
  RemovalHook() = default;
  template <class F>
  requires std::is_invocable_v<F&, DisplayObject&> &&
      (!std::is_same_v<std::decay_t<F>, RemovalHook>)RemovalHook(F fn) {
    Fn f(std::move(fn));
    if (f) shared_ = new Shared{std::move(f), {1}};
  }
  RemovalHook(const RemovalHook& o) : shared_(o.shared_) {
    if (shared_) shared_->refs.fetch_add(1, std::memory_order_relaxed);
  }
  RemovalHook& operator=(RemovalHook o) {
    std::swap(shared_, o.shared_);
    return *this;
  }
  ~RemovalHook() {
    if (shared_ && shared_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete shared_;
  }
  explicit operator bool() const { return shared_ != nullptr; }
  void operator()(DisplayObject& o) const {
    if (shared_) shared_->fn(o);
  }

 private:
  struct Shared {
    Fn fn;
    std::atomic<long> refs;
  };
  Shared* shared_ = nullptr;
};

// Returns true when the touch is handled; then it reaches nothing beneath.
using TouchHandler = std::function<bool(class DisplayObject& self, const TouchEvent& event)>;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  virtual ~DisplayObject();
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  virtual Kind kind() const = 0;
  // Size in content units before the object's own scale.
  virtual float width() const { return width_; }
  virtual float height() const { return height_; }

  // Transform and look. Anchor (0..1 on each axis, 0.5 = centre) is the point of the
  // object that lies at (x, y) and around which it scales and turns.
  float x = 0, y = 0;
  float xScale = 1, yScale = 1;
  float rotation = 0;  // degrees, clockwise
  float alpha = 1;
  float anchorX = 0.5f, anchorY = 0.5f;
  // Tinting of rectangles, circles and lines (fill) and of images (multiplies the picture).
  Colour fill{255, 255, 255, 255};
  bool isVisible = true;
  BlendMode blendMode = BlendMode::Normal;
  // See setMask.
  bool hitTestMasked = false;

 private:
  bool removed_ = false;

 public:
  // The scene or app part that made the object (see Handle's OwnerId).
  OwnerId owner = 0;

  void setFillColour(int r, int g, int b, int a = 255);

  // Game fields, shown by the automation tree.
  FieldMap fields;
  void setField(const std::string& name, FieldValue value) { fields[name] = std::move(value); }
  bool getBool(const std::string& name, bool fallback = false) const;
  double getNumber(const std::string& name, double fallback = 0) const;
  int getInt(const std::string& name, int fallback = 0) const;
  std::string getString(const std::string& name, const std::string& fallback = "") const;

  // Tree.
  Group* parent() const { return parent_; }
  bool removed() const { return removed_; }
  // Safe removal: detaches per-frame listeners bound to the object and its touch handler,
  // releases a focus it holds, destroys its body, takes it out of its group; the same for
  // everything inside it. Removing a removed object does nothing.
  void removeSelf();
  void toFront();  // top of its group
  void toBack();   // bottom of its group

  // Touches. An object without a handler lets touches pass to what lies beneath.
  // A handler keeps its own state (a mutable lambda) between events; it may replace or
  // clear itself while it runs.
  void setTouchHandler(TouchHandler handler);
  void clearTouchHandler();
  bool hasTouchHandler() const { return rare_ && rare_->touch; }
  // The handler itself (shared, so a call in progress outlives a replacement); may be null.
  std::shared_ptr<TouchHandler> touchHandler() const { return rare_ ? rare_->touch : nullptr; }

  // The least size of the area that takes the object's touches, in local units around the
  // centre of its box: a picture too small for a fingertip takes it a little beside its
  // edges too. 0 x 0 (the default) is the object as drawn. Masks still test inside the
  // drawn box; the margin around it is all touch.
  void setTouchArea(float width, float height);
  Point touchArea() const { return rare_ ? rare_->touchArea : Point{}; }
  // Does a touch at this content point reach the object itself: its touch area or what
  // it covers?
  bool takesTouchAt(Point content) const;

  // Mask: a picture whose alpha, stretched over the object, clips what is drawn and,
  // while hitTestMasked is set, the touches it takes (transparent parts take none).
  void setMask(std::shared_ptr<const AlphaMap> mask, std::shared_ptr<TextureRef> maskTexture);
  const std::shared_ptr<const AlphaMap>& mask() const;
  const std::shared_ptr<TextureRef>& maskTexture() const;

  // Geometry. Content coordinates are the stage's 480 x 320 units. Local coordinates have
  // their origin at the object's x, y (its anchor point), before its rotation and scale.
  Point localToContent(Point local) const;
  Point contentToLocal(Point content) const;
  // Centre of the object in content coordinates (all parents applied).
  Point contentCentre() const;
  // Does the object itself (not its children) cover this content point? Masks included.
  virtual bool containsContentPoint(Point content) const;
  // Visible and alpha > 0 here and in every parent: drawn and touchable.
  bool effectivelyVisible() const;

 protected:
  DisplayObject() = default;
  float width_ = 0, height_ = 0;

 private:
  friend class Group;
  friend class Engine;
  friend class Display;
  void markRemoved();  // this and every descendant
  Group* parent_ = nullptr;
  // What few objects have (a touch handler, a mask) lives behind one pointer.
  struct Rare {
    std::shared_ptr<TouchHandler> touch;
    std::shared_ptr<const AlphaMap> mask;
    std::shared_ptr<TextureRef> maskTexture;
    Point touchArea{};
  };
  Rare& rare();
  std::unique_ptr<Rare> rare_;
  // The engine is told about removals (listeners, focus, bodies) through this hook.
  RemovalHook onRemoved_;
};

using ObjectRef = std::shared_ptr<DisplayObject>;

class Group : public DisplayObject {
 public:
  Group() = default;
  ~Group() override;
  Kind kind() const override { return Kind::Group; }
  // A group has no size of its own: width and height are those of its children's bounds.
  float width() const override;
  float height() const override;
  bool containsContentPoint(Point) const override { return false; }

  // Inserts at the top (drawn last); takes the object out of its former group first.
  void insert(const ObjectRef& child);
  // Inserts at a 0-based position from the bottom (clamped).
  void insert(size_t index, const ObjectRef& child);
  size_t numChildren() const { return children_.size(); }
  // Bottom to top.
  const std::vector<ObjectRef>& children() const { return children_; }
  ObjectRef child(size_t index) const;
  // Objects below this group with a touch handler: a touch need not look through groups
  // that have none.
  size_t handlersBelow() const { return handlersBelow_; }

 private:
  friend class DisplayObject;
  void detach(DisplayObject* child);
  // Adds `delta` handlers to this group's count and to every group's above it.
  void countHandlers(long delta);
  std::vector<ObjectRef> children_;
  size_t handlersBelow_ = 0;
};

class Image : public DisplayObject {
 public:
  Kind kind() const override { return Kind::Image; }
  const std::string& file() const { return file_; }  // the name the game uses
  const std::shared_ptr<TextureRef>& texture() const { return texture_; }
  // A sub-rectangle of the texture in texture pixels (frames of a sheet); empty = whole.
  struct Region {
    int x = 0, y = 0, w = 0, h = 0;
  };
  Region region;
  // A backdrop goes on past its edges to the screen's, on screens of another shape than
  // it: with pictures drawn to join it at its edges (RunOn, see runOns), or with its edge
  // pixels drawn on outwards (Stretch, for a picture whose edges are plain colour); a bar
  // along an edge has its end columns drawn on to the left and right only (a copy would
  // repeat what sits on it, such as colour pots that take no touch). Only unturned
  // pictures. A picture drawn on past its edges takes touches there too, except a bar.
  enum class PastEdge : uint8_t { None, Stretch, Sideways, RunOn };
  PastEdge pastEdge = PastEdge::None;
  // The run-on pictures of a RunOn backdrop, by side: each is as wide (or, at the left
  // and right, as high) as the picture and `depth` units deep, drawn from the same scene,
  // so that it joins the picture without a seam. Where a screen reaches further still, its
  // outermost texels are drawn on (the art is plain there). A side without a file shows
  // nothing past the picture's edge. The texture is loaded when a screen first shows it.
  enum Side : uint8_t { Top, Bottom, Left, Right };
  struct RunOn {
    std::string file;
    float depth = 0;
    mutable std::shared_ptr<TextureRef> texture;
    mutable float loadedAt = 0;  // the stage's scale it was loaded for
  };
  std::array<RunOn, 4> runOns;
  bool containsContentPoint(Point content) const override;

 private:
  friend class Display;
  std::string file_;
  std::shared_ptr<TextureRef> texture_;
  float largestScale_ = 1;  // of its size, that the game shows it at: its twin is sharp there
};

class Rect : public DisplayObject {
 public:
  Kind kind() const override { return Kind::Rect; }
  void setSize(float w, float h) {
    width_ = w;
    height_ = h;
  }
};

class Circle : public DisplayObject {
 public:
  Kind kind() const override { return Kind::Circle; }
  float radius() const { return width_ / 2; }
  void setRadius(float r) { width_ = height_ = 2 * r; }
  bool containsContentPoint(Point content) const override;
};

// A straight segment from (x1, y1) to (x2, y2) in the line's own coordinates, of a width.
// The object's x, y is its first point; its anchor is not used.
class Line : public DisplayObject {
 public:
  Kind kind() const override { return Kind::Line; }
  Point from{}, to{};  // local coordinates, from = (0, 0) when made by Display::newLine
  float strokeWidth = 1;
  float width() const override;
  float height() const override;
  bool containsContentPoint(Point content) const override;
};

}  // namespace engine
