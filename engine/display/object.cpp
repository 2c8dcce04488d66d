#include "engine/display/object.hpp"

#include <algorithm>
#include <cmath>
#include <atomic>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/display/transform.hpp"
#include "engine/render/textures.hpp"

namespace engine {

namespace {
constexpr double kPi = 3.14159265358979323846;
uint8_t clampByte(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }
std::atomic<uint64_t> nextCacheKey{1};
}  // namespace

const FieldMap::Map& FieldMap::none() {
  static const Map empty;
  return empty;
}

const char* kindName(Kind kind) {
  switch (kind) {
    case Kind::Group: return "group";
    case Kind::Image: return "image";
    case Kind::Rect: return "rect";
    case Kind::Circle: return "circle";
    case Kind::Line: return "line";
    case Kind::Sprite: return "sprite";
  }
  return "object";
}

// --- transforms --------------------------------------------------------------------------

Affine localTransform(const DisplayObject& o) {
  const double r = o.rotation * kPi / 180.0;
  const double cs = std::cos(r), sn = std::sin(r);
  return {cs * o.xScale, sn * o.xScale, -sn * o.yScale, cs * o.yScale, o.x, o.y};
}

Affine worldTransform(const DisplayObject& o) {
  Affine m = localTransform(o);
  for (const Group* p = o.parent(); p; p = p->parent()) m = localTransform(*p) * m;
  return m;
}

Box localBox(const DisplayObject& o) {
  switch (o.kind()) {
    case Kind::Group: {
      const auto& g = static_cast<const Group&>(o);
      bool any = false;
      Box b;
      g.visitChildren([&](const DisplayObject& c) {
        if (c.removed()) return;
        const Box cb = localBox(c);
        const Affine m = localTransform(c);
        const Point corners[4] = {m.apply({cb.x0, cb.y0}), m.apply({cb.x1, cb.y0}), m.apply({cb.x1, cb.y1}),
                                  m.apply({cb.x0, cb.y1})};
        for (const auto& p : corners) {
          if (!any) {
            b = {p.x, p.y, p.x, p.y};
            any = true;
          } else {
            b.x0 = std::min(b.x0, p.x);
            b.y0 = std::min(b.y0, p.y);
            b.x1 = std::max(b.x1, p.x);
            b.y1 = std::max(b.y1, p.y);
          }
        }
      });
      return b;
    }
    case Kind::Line: {
      const auto& l = static_cast<const Line&>(o);
      return {std::min(l.from.x, l.to.x), std::min(l.from.y, l.to.y), std::max(l.from.x, l.to.x),
              std::max(l.from.y, l.to.y)};
    }
    default: {
      const float w = o.width(), h = o.height();
      return {-o.anchorX * w, -o.anchorY * h, (1 - o.anchorX) * w, (1 - o.anchorY) * h};
    }
  }
}

// --- DisplayObject -----------------------------------------------------------------------

DisplayObject::~DisplayObject() = default;

void DisplayObject::setFillColor(int r, int g, int b, int a) {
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
  rare().touch = std::make_shared<TouchHandler>(std::move(handler));
  if (!had && parent_) parent_->countHandlers(1);
}

void DisplayObject::clearTouchHandler() {
  if (!hasTouchHandler()) return;
  rare_->touch = nullptr;
  if (parent_) parent_->countHandlers(-1);
}

namespace {
// Handlers an object brings into a group: its own and those below it.
long handlersIn(const DisplayObject& o) {
  long n = o.hasTouchHandler() ? 1 : 0;
  if (o.kind() == Kind::Group) n += static_cast<long>(static_cast<const Group&>(o).handlersBelow());
  return n;
}
}  // namespace

const std::shared_ptr<const AlphaMap>& DisplayObject::mask() const {
  static const std::shared_ptr<const AlphaMap> none;
  return rare_ ? rare_->mask : none;
}

const std::shared_ptr<TextureRef>& DisplayObject::maskTexture() const {
  static const std::shared_ptr<TextureRef> none;
  return rare_ ? rare_->maskTexture : none;
}

void DisplayObject::markRemoved() {
  if (removed_) return;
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
  markRemoved();
  if (parent_) parent_->detach(this);
}

void DisplayObject::toFront() {
  if (!parent_) return;
  Group& g = *parent_;
  auto& v = g.children_;
  auto it = std::find_if(v.begin(), v.end(), [this](const ObjectRef& c) { return c.get() == this; });
  if (it == v.end()) return;
  // From below the kept records to above them.
  if (!g.kept_.empty() && static_cast<size_t>(it - v.begin()) < g.keptAt_) --g.keptAt_;
  std::rotate(it, it + 1, v.end());
  g.changed(false);
}

void DisplayObject::toBack() {
  if (!parent_) return;
  Group& g = *parent_;
  auto& v = g.children_;
  auto it = std::find_if(v.begin(), v.end(), [this](const ObjectRef& c) { return c.get() == this; });
  if (it == v.end()) return;
  if (!g.kept_.empty() && static_cast<size_t>(it - v.begin()) >= g.keptAt_) ++g.keptAt_;
  std::rotate(v.begin(), it, it + 1);
  g.changed(false);
}

void DisplayObject::setMask(std::shared_ptr<const AlphaMap> mask, std::shared_ptr<TextureRef> maskTexture) {
  if (!mask && !maskTexture && !rare_) return;
  rare().mask = std::move(mask);
  rare().maskTexture = std::move(maskTexture);
}

Point DisplayObject::localToContent(Point local) const { return worldTransform(*this).apply(local); }

Point DisplayObject::contentToLocal(Point content) const {
  Affine inv;
  if (!worldTransform(*this).invert(inv)) {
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
  if (hitTestMasked && mask() && b.width() > 0 && b.height() > 0) {
    const float u = (p.x - b.x0) / b.width(), v = (p.y - b.y0) / b.height();
    return mask()->at(u, v) >= 16;
  }
  return true;
}

bool DisplayObject::effectivelyVisible() const {
  for (const DisplayObject* o = this; o; o = o->parent_)
    if (o->removed_ || !o->isVisible || !(o->alpha > 0)) return false;
  return true;
}

// --- Group -------------------------------------------------------------------------------

Group::Group() : cacheKey_(nextCacheKey.fetch_add(1, std::memory_order_relaxed)) {}

Group::~Group() {
  for (auto& c : children_)
    if (c->parent_ == this) c->parent_ = nullptr;
}

float Group::width() const { return localBox(*this).width(); }
float Group::height() const { return localBox(*this).height(); }

void Group::insert(const ObjectRef& child) { insert(numChildren(), child); }

const std::vector<ObjectRef>& Group::children() const {
  unkeep(0);
  return children_;
}

ObjectRef Group::child(size_t index) const {
  if (index >= numChildren()) throw std::out_of_range("Group::child: no child " + std::to_string(index));
  if (index < keptAt_) return children_[index];
  if (index < keptAt_ + kept_.size()) unkeep(index - keptAt_);
  return children_[index - kept_.size()];
}

void Group::insert(size_t index, const ObjectRef& child) {
  if (!child || child.get() == this) return;
  for (Group* g = this; g; g = g->parent_)
    if (g == child.get()) return;  // a group cannot go inside itself
  ObjectRef keep = child;
  if (child->parent_) child->parent_->detach(child.get());
  index = std::min(index, numChildren());
  const bool onTop = index == numChildren();
  if (!kept_.empty()) {
    if (index > keptAt_ && index < keptAt_ + kept_.size()) unkeep(index - keptAt_);  // into the run
    if (index <= keptAt_) {
      ++keptAt_;
    } else {
      index -= kept_.size();
    }
  }
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), keep);
  keep->parent_ = this;
  if (const long n = handlersIn(*keep)) countHandlers(n);
  changed(onTop);
}

void Group::detach(DisplayObject* child) {
  // From the top: clearing a drawing removes the last object first, and then each
  // removal finds its object at once instead of after every other one.
  auto rit = std::find_if(children_.rbegin(), children_.rend(), [child](const ObjectRef& c) { return c.get() == child; });
  if (rit == children_.rend()) return;
  auto it = std::next(rit).base();
  ObjectRef keep = *it;  // the child may be freed at the end of this call, not inside erase
  if (!kept_.empty() && static_cast<size_t>(it - children_.begin()) < keptAt_) --keptAt_;
  children_.erase(it);
  keep->parent_ = nullptr;
  if (const long n = handlersIn(*keep)) countHandlers(-n);
  changed(false);
}

// --- Group: kept records --------------------------------------------------------------

bool Group::keepable(const ObjectRef& c) {
  const DisplayObject& o = *c;
  if (c.use_count() != 1 || o.pinned_ || o.removed_ || o.rare_ || !o.fields.empty()) return false;
  if (o.kind() != Kind::Circle && o.kind() != Kind::Line) return false;
  if (o.xScale != 1 || o.yScale != 1 || o.rotation != 0 || o.alpha != 1 || o.anchorX != 0.5f || o.anchorY != 0.5f ||
      !o.isVisible || o.blendMode != BlendMode::Normal || o.hitTestMasked)
    return false;
  if (o.kind() == Kind::Line) {
    const auto& l = static_cast<const Line&>(o);
    if (l.from.x != 0 || l.from.y != 0 || l.width_ != 0 || l.height_ != 0) return false;
  }
  return true;
}

KeptMark Group::markOf(const DisplayObject& o) {
  KeptMark m{};
  m.x = o.x;
  m.y = o.y;
  m.fill = o.fill;
  m.owner = o.owner;
  if (o.kind() == Kind::Line) {
    const auto& l = static_cast<const Line&>(o);
    m.line = true;
    m.u = l.to.x;
    m.v = l.to.y;
    m.strokeWidth = l.strokeWidth;
  } else {
    m.u = o.width_;
    m.v = o.height_;
  }
  return m;
}

void Group::restore(const KeptMark& m, Circle& c) {
  c.x = m.x;
  c.y = m.y;
  c.width_ = m.u;
  c.height_ = m.v;
  c.fill = m.fill;
  c.owner = m.owner;
}

void Group::restore(const KeptMark& m, Line& l) {
  l.x = m.x;
  l.y = m.y;
  l.to = {m.u, m.v};
  l.strokeWidth = m.strokeWidth;
  l.fill = m.fill;
  l.owner = m.owner;
}

void Group::keepDrawn(size_t drawnFrom) const {
  if (!cacheAsRaster) return;
  // Just above the records; without any, from the first object this frame drew, or from the
  // bottom once after all records were made objects. The look costs no more than the
  // drawing, or than making those objects, did.
  size_t at = keptAt_;
  if (kept_.empty()) {
    at = refold_ ? 0 : std::min(drawnFrom, children_.size());
    refold_ = false;
    while (at < children_.size() && !keepable(children_[at])) ++at;
    if (at == children_.size()) return;
    keptHook_ = children_[at]->onRemoved_;
  }
  size_t end = at;
  while (end < children_.size() && keepable(children_[end]) && children_[end]->onRemoved_.sameAs(keptHook_)) ++end;
  if (kept_.empty()) keptAt_ = at;
  for (size_t i = at; i < end; ++i) {
    kept_.push_back(markOf(*children_[i]));
    children_[i]->parent_ = nullptr;
  }
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(at), children_.begin() + static_cast<std::ptrdiff_t>(end));
  // A layer made objects of all its records once need not keep room for them all.
  if (children_.capacity() > 1024 && children_.size() < children_.capacity() / 4) children_.shrink_to_fit();
}

void Group::unkeep(size_t from) const {
  if (from >= kept_.size()) return;
  // Room first, then each object made in its place: no list in between.
  const size_t n = kept_.size() - from;
  auto at = children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(keptAt_), n, nullptr);
  for (size_t i = from; i < kept_.size(); ++i, ++at) {
    const KeptMark& m = kept_[i];
    if (m.line) {
      auto l = std::make_shared<Line>();
      restore(m, *l);
      *at = std::move(l);
    } else {
      auto c = std::make_shared<Circle>();
      restore(m, *c);
      *at = std::move(c);
    }
    DisplayObject& o = **at;
    o.onRemoved_ = keptHook_;
    o.removed_ = removed_;  // records of a removed layer were removed with it
    o.parent_ = const_cast<Group*>(this);
  }
  kept_.resize(from);
  if (kept_.empty()) {
    kept_ = {};
    keptAt_ = 0;
    refold_ = true;
    keptHook_ = RemovalHook();
  } else if (kept_.size() < kept_.capacity() / 4) {
    kept_.shrink_to_fit();
  }
}

void Group::countHandlers(long delta) {
  for (Group* g = this; g; g = g->parent_) g->handlersBelow_ = static_cast<size_t>(static_cast<long>(g->handlersBelow_) + delta);
}

void Group::changed(bool onTop) {
  ++contentVersion;
  if (!onTop) appendBase_ = contentVersion;
  // For every group further up, this is a change inside one of its children.
  for (Group* g = parent_; g; g = g->parent_) {
    ++g->contentVersion;
    g->appendBase_ = g->contentVersion;
  }
}

// --- Circle, Line ----------------------------------------------------------------------

bool Circle::containsContentPoint(Point content) const {
  const Point p = contentToLocal(content);
  const Box b = localBox(*this);
  const float cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2, r = radius();
  const float dx = p.x - cx, dy = p.y - cy;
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
  float t = len2 > 0 ? ((p.x - from.x) * dx + (p.y - from.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0f, 1.0f);
  const float qx = from.x + t * dx - p.x, qy = from.y + t * dy - p.y;
  const float half = std::max(strokeWidth / 2, 0.5f);
  return qx * qx + qy * qy <= half * half;
}

}  // namespace engine
