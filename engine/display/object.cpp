/*
 * Implements the display tree: placing objects, measuring them, testing touches against them, and
 * keeping parent links right as they move or go. A touch point is carried from content to local
 * coordinates through the inverse of all the parents' transforms and tested against a box or shape
 * there. Groups hold children by shared pointer while children point back with a raw one, so
 * insertion, detaching and group destruction must keep both sides in step. Each group also keeps a
 * running count of touch handlers below it, which every handler or tree change passes up the
 * parent chain. Removal marks a whole subtree first and then unlinks only its root.
 */
#include "engine/display/object.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/display/paint_layer.hpp"
#include "engine/display/transform.hpp"
#include "engine/render/textures.hpp"

namespace engine {

namespace {
constexpr double kPi = 3.14159265358979323846;
// Clamps before narrowing, so 300 becomes 255 instead of wrapping to 44.
uint8_t clampByte(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }
}  // namespace

// One shared empty map stands in for a map not yet made, so find() and end() on an object without
// fields return iterators of the same container and can be compared.
const FieldMap::Map& FieldMap::none() {
  static const Map empty;
  return empty;
}

const char* kindName(Kind kind) {
  switch (kind) {
    case Kind::Group:
      return "group";
    case Kind::Image:
      return "image";
    case Kind::Rect:
      return "rect";
    case Kind::Circle:
      return "circle";
    case Kind::Line:
      return "line";
    case Kind::Sprite:
      return "sprite";
    case Kind::PaintLayer:
      return "strokes";
  }
  return "object";
}

// --- transforms --------------------------------------------------------------------------

Affine localTransform(const DisplayObject& o) {
  // The anchor is not part of this matrix: localBox places the box around the local origin
  // instead, so scaling and turning happen about the anchor.
  const double r = o.rotation * kPi / 180.0;
  const double cs = std::cos(r), sn = std::sin(r);
  return {cs * o.xScale, sn * o.xScale, -sn * o.yScale, cs * o.yScale, o.x, o.y};
}

Affine worldTransform(const DisplayObject& o) {
  Affine m = localTransform(o);
  // Each parent goes on the left, so a point passes through the object's own transform first and
  // the outermost group's last.
  for (const Group* p = o.parent(); p; p = p->parent()) m = localTransform(*p) * m;
  return m;
}

// All four corners are needed because under a rotation any of them can become the extreme one.
void BoxUnion::add(const Affine& m, const Box& b) {
  const Point corners[4] = {m.apply({b.x0, b.y0}), m.apply({b.x1, b.y0}), m.apply({b.x1, b.y1}),
                            m.apply({b.x0, b.y1})};
  for (const auto& p : corners) {
    // The first corner seeds the box; growing from a zero box would pull the origin into every
    // union.
    if (!any_) {
      box_ = {p.x, p.y, p.x, p.y};
      any_ = true;
    } else {
      box_.x0 = std::min(box_.x0, p.x);
      box_.y0 = std::min(box_.y0, p.y);
      box_.x1 = std::max(box_.x1, p.x);
      box_.y1 = std::max(box_.y1, p.y);
    }
  }
}

Box localBox(const DisplayObject& o) {
  switch (o.kind()) {
    case Kind::Group: {
      const auto& g = static_cast<const Group&>(o);
      BoxUnion bounds;
      for (const auto& child : g.children()) {
        const DisplayObject& c = *child;
        // Hidden children still count towards the bounds; only removed ones are skipped.
        if (!c.removed()) bounds.add(localTransform(c), localBox(c));
      }
      return bounds.box();
    }
    case Kind::PaintLayer:
      return static_cast<const PaintLayer&>(o).bounds();
    case Kind::Line: {
      const auto& l = static_cast<const Line&>(o);
      return {std::min(l.from.x, l.to.x), std::min(l.from.y, l.to.y), std::max(l.from.x, l.to.x),
              std::max(l.from.y, l.to.y)};
    }
    default: {
      const float w = o.width(), h = o.height();
      // The anchor lies at local (0, 0): a width of 100 with anchorX 0.25 spans -25 to 75.
      return {-o.anchorX * w, -o.anchorY * h, (1 - o.anchorX) * w, (1 - o.anchorY) * h};
    }
  }
}

Box touchBox(const DisplayObject& o) {
  Box b = localBox(o);
  const Point area = o.touchArea();
  // Half of what is missing goes on each side: a box 20 wide with an area of 44 grows by 12 left
  // and right. A box already large enough grows by 0 and never shrinks.
  const float growX = std::max(0.0f, area.x - b.width()) / 2,
              growY = std::max(0.0f, area.y - b.height()) / 2;
  return {b.x0 - growX, b.y0 - growY, b.x1 + growX, b.y1 + growY};
}

// --- DisplayObject -----------------------------------------------------------------------

DisplayObject::~DisplayObject() = default;

void DisplayObject::setFillColour(int r, int g, int b, int a) {
  fill = {clampByte(r), clampByte(g), clampByte(b), clampByte(a)};
}

bool DisplayObject::getBool(const std::string& name, bool fallback) const {
  auto it = fields.find(name);
  if (it == fields.end()) return fallback;
  if (auto b = std::get_if<bool>(&it->second)) return *b;
  if (auto d = std::get_if<double>(&it->second)) return *d != 0;
  return fallback;
}

double DisplayObject::getNumber(const std::string& name, double fallback) const {
  auto it = fields.find(name);
  if (it == fields.end()) return fallback;
  if (auto d = std::get_if<double>(&it->second)) return *d;
  if (auto b = std::get_if<bool>(&it->second)) return *b ? 1 : 0;
  return fallback;
}

int DisplayObject::getInt(const std::string& name, int fallback) const {
  auto it = fields.find(name);
  if (it == fields.end()) return fallback;
  // Rounds to nearest with halves away from zero: 2.5 gives 3 and -2.5 gives -3.
  if (auto d = std::get_if<double>(&it->second)) return static_cast<int>(std::lround(*d));
  if (auto b = std::get_if<bool>(&it->second)) return *b ? 1 : 0;
  return fallback;
}

std::string DisplayObject::getString(const std::string& name, const std::string& fallback) const {
  auto it = fields.find(name);
  if (it == fields.end()) return fallback;
  if (auto s = std::get_if<std::string>(&it->second)) return *s;
  return fallback;
}

DisplayObject::Rare& DisplayObject::rare() {
  if (!rare_) rare_ = std::make_unique<Rare>();
  return *rare_;
}

void DisplayObject::setTouchHandler(TouchHandler handler) {
  if (!handler) {
    clearTouchHandler();
    return;
  }
  const bool had = hasTouchHandler();
  // A new shared function is made instead of assigning into the old one, so a caller still running
  // the old handler through touchHandler() keeps it intact.
  rare().touch = std::make_shared<TouchHandler>(std::move(handler));
  // Only going from no handler to one changes the groups' counts; a replacement leaves them as
  // they are.
  if (!had && parent_) parent_->countHandlers(1);
}

void DisplayObject::clearTouchHandler() {
  // Guards both the rare_ access and the count, which must go down once per handler.
  if (!hasTouchHandler()) return;
  rare_->touch = nullptr;
  if (parent_) parent_->countHandlers(-1);
}

namespace {
// Handlers an object brings into a group: its own and those below it.
long handlersIn(const DisplayObject& o) {
  long n = o.hasTouchHandler() ? 1 : 0;
  // The group's count already covers its whole subtree, so no recursion is needed.
  if (o.kind() == Kind::Group) n += static_cast<long>(static_cast<const Group&>(o).handlersBelow());
  return n;
}
}  // namespace

const std::shared_ptr<const AlphaMap>& DisplayObject::mask() const {
  // The accessor returns a reference, so an object without rare data needs a lasting null pointer
  // to refer to.
  static const std::shared_ptr<const AlphaMap> none;
  return rare_ ? rare_->mask : none;
}

const std::shared_ptr<TextureRef>& DisplayObject::maskTexture() const {
  static const std::shared_ptr<TextureRef> none;
  return rare_ ? rare_->maskTexture : none;
}

void DisplayObject::markRemoved() {
  if (removed_) return;
  // Set before the hook runs, so a hook that removes the same object again returns at once.
  removed_ = true;
  clearTouchHandler();  // a removed object takes no touches; a handler holding its object lets go
  if (onRemoved_) {
    auto hook = onRemoved_;  // the hook may outlive nothing; copy before calling
    hook(*this);
  }
  if (kind() == Kind::Group)
    for (const auto& c : static_cast<Group*>(this)->children_) c->markRemoved();
}

void DisplayObject::removeSelf() {
  if (removed_) return;
  // Keep ourselves alive while the parent lets go of us.
  auto self = weak_from_this().lock();
  // Marking comes before detaching: the parent links are still whole, so each cleared handler is
  // counted off in every group above. Detaching then subtracts only what is left.
  markRemoved();
  if (parent_) parent_->detach(this);
}

void DisplayObject::toFront() {
  if (!parent_) return;
  Group& g = *parent_;
  auto& v = g.children_;
  auto it =
      std::find_if(v.begin(), v.end(), [this](const ObjectRef& c) { return c.get() == this; });
  if (it == v.end()) return;
  // Shifts the later siblings down by one and keeps their order: B in [A, B, C, D] gives [A, C, D,
  // B]. The object never leaves the group, so handler counts stay untouched.
  std::rotate(it, it + 1, v.end());
}

void DisplayObject::toBack() {
  if (!parent_) return;
  Group& g = *parent_;
  auto& v = g.children_;
  auto it =
      std::find_if(v.begin(), v.end(), [this](const ObjectRef& c) { return c.get() == this; });
  if (it == v.end()) return;
  std::rotate(v.begin(), it, it + 1);
}

void DisplayObject::setMask(std::shared_ptr<const AlphaMap> mask,
                            std::shared_ptr<TextureRef> maskTexture) {
  // Clearing a mask on an object that has no rare data must not allocate any.
  if (!mask && !maskTexture && !rare_) return;
  rare().mask = std::move(mask);
  rare().maskTexture = std::move(maskTexture);
}

Point DisplayObject::localToContent(Point local) const {
  return worldTransform(*this).apply(local);
}

Point DisplayObject::contentToLocal(Point content) const {
  Affine inv;
  if (!worldTransform(*this).invert(inv)) {
    // A scale of 0 here or in a parent cannot be inverted. NaN makes ordered comparisons false,
    // which the circle and line tests rely on to reject the point.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    return {nan, nan};
  }
  return inv.apply(content);
}

Point DisplayObject::contentCentre() const {
  const Box b = localBox(*this);
  return localToContent({(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2});
}

bool DisplayObject::containsContentPoint(Point content) const {
  const Point p = contentToLocal(content);
  const Box b = localBox(*this);
  if (!b.contains(p)) return false;
  // The size checks keep the divisions below from dividing by zero. The point becomes a fraction
  // of the box: x = 25 in a box from -50 to 50 gives u = 0.75.
  if (hitTestMasked && mask() && b.width() > 0 && b.height() > 0) {
    const float u = (p.x - b.x0) / b.width(), v = (p.y - b.y0) / b.height();
    return mask()->at(u, v) >= 16;
  }
  return true;
}

void DisplayObject::setTouchArea(float width, float height) {
  if (!rare_ && width <= 0 && height <= 0) return;
  rare().touchArea = {std::max(width, 0.0f), std::max(height, 0.0f)};
}

bool DisplayObject::takesTouchAt(Point content) const {
  const Point area = touchArea();
  if (area.x > 0 || area.y > 0) {
    const Box b = touchBox(*this);
    const Box drawn = localBox(*this);
    const Point p = contentToLocal(content);
    // Inside the drawn box the object's own test (a mask, a circle) decides.
    if (b.contains(p) && !drawn.contains(p)) return true;
  }
  // Asked even for points outside both boxes, since an override may cover more than the drawn box,
  // as a backdrop does.
  return containsContentPoint(content);
}

// What a backdrop draws past its edges is part of it for touches too: a touch-catcher
// drawn over a tall screen shields all of it, not just its own rectangle.
bool Image::containsContentPoint(Point content) const {
  if (pastEdge == PastEdge::None || pastEdge == PastEdge::Sideways)
    return DisplayObject::containsContentPoint(content);
  const Point p = contentToLocal(content);
  Box b = localBox(*this);
  constexpr float kFar = 1e9f;
  const bool all = pastEdge == PastEdge::Stretch;
  // A run-on backdrop is extended only on sides that name a picture; with just a top file, the
  // other three edges stay where the box has them.
  if (all || !runOns[Top].file.empty()) b.y0 = -kFar;
  if (all || !runOns[Bottom].file.empty()) b.y1 = kFar;
  if (all || !runOns[Left].file.empty()) b.x0 = -kFar;
  if (all || !runOns[Right].file.empty()) b.x1 = kFar;
  return b.contains(p);
}

bool DisplayObject::effectivelyVisible() const {
  // An object in no group is judged by its own state alone.
  for (const DisplayObject* o = this; o; o = o->parent_)
    if (o->removed_ || !o->isVisible || !(o->alpha > 0)) return false;
  return true;
}

// --- Group -------------------------------------------------------------------------------

Group::~Group() {
  // Children may be held elsewhere and outlive the group, and their raw parent pointer would then
  // dangle.
  for (auto& c : children_)
    if (c->parent_ == this) c->parent_ = nullptr;
}

float Group::width() const { return localBox(*this).width(); }
float Group::height() const { return localBox(*this).height(); }

void Group::insert(const ObjectRef& child) { insert(numChildren(), child); }

ObjectRef Group::child(size_t index) const {
  if (index >= numChildren())
    throw std::out_of_range("Group::child: no child " + std::to_string(index));
  return children_[index];
}

void Group::insert(size_t index, const ObjectRef& child) {
  if (!child || child.get() == this) return;
  // A cycle would make every walk up the parents endless and keep the groups owning each other.
  for (Group* g = this; g; g = g->parent_)
    if (g == child.get()) return;  // a group cannot go inside itself
  // The reference passed in may be an element of the very vector that detach erases from, so a
  // copy is taken first.
  ObjectRef keep = child;
  if (child->parent_) child->parent_->detach(child.get());
  // The index counts positions after the detach. Re-inserting a child at the top of its own group
  // of three passes 3, finds two left and is clamped to 2.
  index = std::min(index, numChildren());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), keep);
  keep->parent_ = this;
  if (const long n = handlersIn(*keep)) countHandlers(n);
}

void Group::detach(DisplayObject* child) {
  // From the top: clearing a drawing removes the last object first, and then each
  // removal finds its object at once instead of after every other one.
  auto rit = std::find_if(children_.rbegin(), children_.rend(),
                          [child](const ObjectRef& c) { return c.get() == child; });
  if (rit == children_.rend()) return;
  // A reverse iterator's base lies one past its element, so stepping once more first gives the
  // forward iterator to the child itself.
  auto it = std::next(rit).base();
  ObjectRef keep = *it;  // the child may be freed at the end of this call, not inside erase
  children_.erase(it);
  keep->parent_ = nullptr;
  if (const long n = handlersIn(*keep)) countHandlers(-n);
}

void Group::countHandlers(long delta) {
  // The sum is done in signed arithmetic so that a negative delta lowers the unsigned count.
  for (Group* g = this; g; g = g->parent_)
    g->handlersBelow_ = static_cast<size_t>(static_cast<long>(g->handlersBelow_) + delta);
}

// --- Circle, Line ----------------------------------------------------------------------

bool Circle::containsContentPoint(Point content) const {
  const Point p = contentToLocal(content);
  const Box b = localBox(*this);
  // The centre comes from the box because the anchor may be off-centre: radius 10 with anchorX 0
  // puts it at x = 10.
  const float cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2, r = radius();
  const float dx = p.x - cx, dy = p.y - cy;
  // Written as a negated test so that NaN coordinates are rejected too.
  if (!(dx * dx + dy * dy <= r * r)) return false;
  if (hitTestMasked && mask() && b.width() > 0 && b.height() > 0)
    return mask()->at((p.x - b.x0) / b.width(), (p.y - b.y0) / b.height()) >= 16;
  return true;
}

float Line::width() const { return std::abs(to.x - from.x); }
float Line::height() const { return std::abs(to.y - from.y); }

bool Line::containsContentPoint(Point content) const {
  const Point p = contentToLocal(content);
  const float dx = to.x - from.x, dy = to.y - from.y;
  const float len2 = dx * dx + dy * dy;
  // Projects the point onto the segment as a fraction of its length. A line of no length uses 0
  // and is tested as a dot, avoiding a division by zero.
  float t = len2 > 0 ? ((p.x - from.x) * dx + (p.y - from.y) * dy) / len2 : 0;
  // Past either end the nearest end point counts. From (0, 0) to (10, 0), the point (13, 4) gives
  // t = 1.3, clamped to 1, and a distance of 5, so it hits only if the stroke is at least 10 wide.
  t = std::clamp(t, 0.0f, 1.0f);
  const float qx = from.x + t * dx - p.x, qy = from.y + t * dy - p.y;
  // Thin strokes still take points within half a unit of the segment.
  const float half = std::max(strokeWidth / 2, 0.5f);
  return qx * qx + qy * qy <= half * half;
}

}  // namespace engine
