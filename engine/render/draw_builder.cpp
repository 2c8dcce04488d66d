#include "engine/render/draw_builder.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <cmath>
#include <map>

#include "engine/display/display.hpp"
#include "engine/display/sprite.hpp"
#include "engine/display/stage.hpp"
#include "engine/display/paint_layer.hpp"
#include "engine/display/transform.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

size_t DrawList::triangleCount() const {
  size_t n = 0;
  for (const auto& item : items) {
    if (item.type == DrawItem::Type::Batch)
      n += item.batch.indices.size() / 3;
    else
      for (const auto& b : item.cached.content) n += b.indices.size() / 3;
  }
  return n;
}

namespace {

constexpr double kPi = 3.14159265358979323846;

// A filled circle as a fan of triangles around its centre, made once per segment count:
// the rim of the unit circle and the indices, counted from the centre vertex.
struct Fan {
  std::vector<Point> rim;
  std::vector<int> indices;
};
const Fan& unitFan(int segments) {
  static std::map<int, Fan> cache;
  Fan& f = cache[segments];
  if (f.rim.empty()) {
    f.rim.reserve(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
      const double a = 2 * kPi * i / segments;
      f.rim.push_back({static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))});
    }
    for (int i = 0; i < segments; ++i)
      for (int k : {0, 1 + i, 1 + (i + 1) % segments}) f.indices.push_back(k);
  }
  return f;
}

// A thick line is one quad: four corners, two triangles.
constexpr std::array<int, 6> kQuadIndices{0, 1, 2, 0, 2, 3};

uint64_t mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  return h;
}
uint64_t bitsD(double d) {
  uint64_t u;
  std::memcpy(&u, &d, sizeof u);
  return u;
}

class Builder {
 public:
  // `capture`: the list is for a picture, not the screen; it may read a kept cached
  // layer that is up to date but never adds to one.
  Builder(Display& display, Affine toDevice, int pixelWidth, int pixelHeight, bool capture)
      : display_(display),
        toDevice_(toDevice),
        pixelWidth_(pixelWidth),
        pixelHeight_(pixelHeight),
        capture_(capture) {}

  // Draws `object` (and its children) with the parent's transform and alpha.
  void object(const DisplayObject& o, const Affine& parent, float parentAlpha,
              BlendMode parentBlend, std::vector<DrawItem>& out) {
    if (o.removed() || !o.isVisible || !(o.alpha > 0)) return;
    const float alpha = parentAlpha * std::min(1.0f, o.alpha);
    const Affine m = parent * localTransform(o);
    const BlendMode blend = o.blendMode == BlendMode::Multiply ? BlendMode::Multiply : parentBlend;
    switch (o.kind()) {
      case Kind::Group: {
        for (const auto& c : static_cast<const Group&>(o).children())
          object(*c, m, alpha, blend, out);
        return;
      }
      case Kind::PaintLayer: {
        strokes(static_cast<const PaintLayer&>(o), m, alpha, blend, out);
        return;
      }
      case Kind::Rect: {
        const Box b = localBox(o);
        quad(m, b, 0, {0, 0, 1, 1}, tint(o.fill, alpha), blend, out);
        return;
      }
      case Kind::Circle: {
        const Box b = localBox(o);
        const Point centre{(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2};
        circle(m, centre, static_cast<const Circle&>(o).radius(), tint(o.fill, alpha), blend, out);
        return;
      }
      case Kind::Line: {
        const auto& l = static_cast<const Line&>(o);
        line(m, l.from, l.to, l.strokeWidth, tint(o.fill, alpha), blend, out);
        return;
      }
      case Kind::Image: {
        const auto& img = static_cast<const Image&>(o);
        auto tex = img.texture();
        if (!tex || tex->pixelWidth <= 0 || tex->pixelHeight <= 0) return;
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        if (img.region.w > 0 && img.region.h > 0) {
          u0 = static_cast<float>(img.region.x) / tex->pixelWidth;
          v0 = static_cast<float>(img.region.y) / tex->pixelHeight;
          u1 = static_cast<float>(img.region.x + img.region.w) / tex->pixelWidth;
          v1 = static_cast<float>(img.region.y + img.region.h) / tex->pixelHeight;
        }
        if (o.maskTexture()) tex = display_.maskedTexture(tex, o.maskTexture());
        quad(m, localBox(o), tex ? tex->id : 0, {u0, v0, u1, v1}, tint(o.fill, alpha), blend, out);
        if (img.pastEdge == Image::PastEdge::RunOn)
          runOns(img, m, localBox(o), tint(o.fill, alpha), blend, out);
        else if (img.pastEdge != Image::PastEdge::None && tex)
          drawPastEdges(img.pastEdge, m, localBox(o), *tex, {u0, v0, u1, v1}, tint(o.fill, alpha),
                        blend, out);
        return;
      }
      case Kind::Sprite: {
        const auto& s = static_cast<const Sprite&>(o);
        const SheetFrame* f = s.sheetFrame();
        if (!f || !s.sheet()->texture) return;
        auto tex = s.sheet()->texture;
        const float upp = s.sheet()->unitsPerPixel;
        const Box box = localBox(o);
        // The stored pixels sit at their place inside the untrimmed frame.
        const Box part{box.x0 + f->colourRect.x * upp, box.y0 + f->colourRect.y * upp,
                       box.x0 + (f->colourRect.x + f->colourRect.width) * upp,
                       box.y0 + (f->colourRect.y + f->colourRect.height) * upp};
        const float tw = static_cast<float>(tex->pixelWidth),
                    th = static_cast<float>(tex->pixelHeight);
        if (tw <= 0 || th <= 0) return;
        const std::array<float, 4> uv{f->texture.x / tw, f->texture.y / th,
                                      (f->texture.x + f->texture.width) / tw,
                                      (f->texture.y + f->texture.height) / th};
        if (o.maskTexture()) tex = display_.maskedTexture(tex, o.maskTexture());
        quad(m, part, tex ? tex->id : 0, uv, tint(o.fill, alpha), blend, out);
        return;
      }
    }
  }

 private:
  static Colour tint(Colour c, float alpha) {
    return {c.r, c.g, c.b,
            static_cast<uint8_t>(std::lround(std::clamp(c.a * alpha, 0.0f, 255.0f)))};
  }

  Batch& batchFor(TextureId tex, BlendMode blend, std::vector<DrawItem>& out) {
    if (out.empty() || out.back().type != DrawItem::Type::Batch ||
        out.back().batch.texture != tex || out.back().batch.blend != blend) {
      DrawItem item;
      item.batch.texture = tex;
      item.batch.blend = blend;
      out.push_back(std::move(item));
    }
    return out.back().batch;
  }

  Vertex vertex(const Affine& m, Point local, float u, float v, Colour c) const {
    const Point d = toDevice_.apply(m.apply(local));
    return {d.x, d.y, u, v, c.r, c.g, c.b, c.a};
  }

  void quad(const Affine& m, const Box& b, TextureId tex, std::array<float, 4> uv, Colour c,
            BlendMode blend, std::vector<DrawItem>& out) {
    if (c.a == 0 || b.width() == 0 || b.height() == 0) return;
    Batch& batch = batchFor(tex, blend, out);
    const int base = static_cast<int>(batch.vertices.size());
    batch.vertices.push_back(vertex(m, {b.x0, b.y0}, uv[0], uv[1], c));
    batch.vertices.push_back(vertex(m, {b.x1, b.y0}, uv[2], uv[1], c));
    batch.vertices.push_back(vertex(m, {b.x1, b.y1}, uv[2], uv[3], c));
    batch.vertices.push_back(vertex(m, {b.x0, b.y1}, uv[0], uv[3], c));
    for (int i : kQuadIndices) batch.indices.push_back(base + i);
  }

  // The screen in the picture's own coordinates, when the picture is drawn unturned.
  bool screenIn(const Affine& m, Box& screen) const {
    Affine inv;
    const Affine full = toDevice_ * m;
    if (full.b != 0 || full.c != 0 || !full.invert(inv)) return false;
    const Point p0 = inv.apply({0, 0}), p1 = inv.apply({float(pixelWidth_), float(pixelHeight_)});
    screen = {std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::max(p0.x, p1.x),
              std::max(p0.y, p1.y)};
    return true;
  }

  // A backdrop's run-on pictures, each where the screen shows it, and its outermost texels
  // on to the screen's edge where the screen reaches past it as well.
  void runOns(const Image& img, const Affine& m, const Box& box, Colour c, BlendMode blend,
              std::vector<DrawItem>& out) {
    Box screen;
    if (!screenIn(m, screen) || box.width() <= 0 || box.height() <= 0) return;
    // Less than this past a run-on is a rounding of the screen's size, not more screen.
    constexpr float kSlack = 0.01f;
    for (int side = Image::Top; side <= Image::Right; ++side) {
      const Image::RunOn& r = img.runOns[side];
      if (r.file.empty() || r.depth <= 0) continue;
      Box piece = box;
      float past = 0;  // how far the screen reaches beyond the run-on's outer edge
      switch (side) {
        case Image::Top:
          piece = {box.x0, box.y0 - r.depth, box.x1, box.y0};
          past = piece.y0 - screen.y0;
          break;
        case Image::Bottom:
          piece = {box.x0, box.y1, box.x1, box.y1 + r.depth};
          past = screen.y1 - piece.y1;
          break;
        case Image::Left:
          piece = {box.x0 - r.depth, box.y0, box.x0, box.y1};
          past = piece.x0 - screen.x0;
          break;
        case Image::Right:
          piece = {box.x1, box.y0, box.x1 + r.depth, box.y1};
          past = screen.x1 - piece.x1;
          break;
      }
      const bool shown = piece.x0 < screen.x1 && piece.x1 > screen.x0 && piece.y0 < screen.y1 &&
                         piece.y1 > screen.y0;
      if (!shown) continue;
      const TextureRef* tex = runOnTexture(r);
      if (!tex || tex->pixelWidth <= 0 || tex->pixelHeight <= 0) continue;
      quad(m, piece, tex->id, {0, 0, 1, 1}, c, blend, out);
      if (past <= kSlack) continue;
      // Its outermost texels (a texel wide: a renderer may drop a triangle with no texture
      // area), on to the screen's edge.
      const float hu = 1.0f / float(tex->pixelWidth), hv = 1.0f / float(tex->pixelHeight);
      switch (side) {
        case Image::Top:
          quad(m, {piece.x0, screen.y0, piece.x1, piece.y0}, tex->id, {0, 0, 1, hv}, c, blend, out);
          break;
        case Image::Bottom:
          quad(m, {piece.x0, piece.y1, piece.x1, screen.y1}, tex->id, {0, 1 - hv, 1, 1}, c, blend,
               out);
          break;
        case Image::Left:
          quad(m, {screen.x0, piece.y0, piece.x0, piece.y1}, tex->id, {0, 0, hu, 1}, c, blend, out);
          break;
        case Image::Right:
          quad(m, {piece.x1, piece.y0, screen.x1, piece.y1}, tex->id, {1 - hu, 0, 1, 1}, c, blend,
               out);
          break;
      }
    }
  }

  // The run-on's picture, the twin sharp at the stage's scale, loaded when a screen first
  // shows it and again after the scale changed.
  const TextureRef* runOnTexture(const Image::RunOn& r) {
    const float scale = display_.stage().scale();
    if (!r.texture || r.loadedAt != scale) {
      if (auto fresh = display_.texture(r.file)) r.texture = std::move(fresh);
      r.loadedAt = scale;
    }
    return r.texture.get();
  }

  // A backdrop drawn on from its edges to the screen's (Image::PastEdge).
  void drawPastEdges(Image::PastEdge how, const Affine& m, const Box& box, const TextureRef& tex,
                     std::array<float, 4> uv, Colour c, BlendMode blend,
                     std::vector<DrawItem>& out) {
    Box screen;
    if (!screenIn(m, screen) || box.width() <= 0 || box.height() <= 0) return;
    const float sx0 = screen.x0, sx1 = screen.x1, sy0 = screen.y0, sy1 = screen.y1;
    if (sx0 >= box.x0 && sx1 <= box.x1 && sy0 >= box.y0 && sy1 <= box.y1)
      return;  // it covers the screen
    // The outermost texels, drawn on to the screen's edges.
    const float hu = 0.5f / float(tex.pixelWidth), hv = 0.5f / float(tex.pixelHeight);
    // (a texel wide, not none: a renderer may drop a triangle with no texture area)
    const float ul = uv[0] + 2 * hu, ur = uv[2] - 2 * hu, vt = uv[1] + 2 * hv, vb = uv[3] - 2 * hv;
    const float xs[4] = {std::min(sx0, box.x0), box.x0, box.x1, std::max(sx1, box.x1)};
    const float ys[4] = {std::min(sy0, box.y0), box.y0, box.y1, std::max(sy1, box.y1)};
    const float us[3][2] = {{uv[0], ul}, {uv[0], uv[2]}, {ur, uv[2]}};
    const float vs[3][2] = {{uv[1], vt}, {uv[1], uv[3]}, {vb, uv[3]}};
    // A bar along an edge: its end columns only, to the left and the right.
    const bool sideways = how == Image::PastEdge::Sideways;
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i)
        if (!(i == 1 && j == 1) && !(sideways && j != 1))
          quad(m, {xs[i], ys[j], xs[i + 1], ys[j + 1]}, tex.id,
               {us[i][0], vs[j][0], us[i][1], vs[j][1]}, c, blend, out);
  }

  void circle(const Affine& m, Point centre, float r, Colour c, BlendMode blend,
              std::vector<DrawItem>& out) {
    if (c.a == 0 || r <= 0) return;
    // Segments by the radius on screen: smooth outlines, few triangles for dots.
    const double scale = std::sqrt(std::abs((toDevice_ * m).det()));
    const double px = r * scale;
    const int segments = std::clamp(static_cast<int>(std::ceil(2 * kPi * px / 3)), 8, 96);
    const Fan& fan = unitFan(segments);
    Batch& batch = batchFor(0, blend, out);
    const int base = static_cast<int>(batch.vertices.size());
    batch.vertices.push_back(vertex(m, centre, 0, 0, c));
    for (const auto& p : fan.rim)
      batch.vertices.push_back(vertex(m, {centre.x + p.x * r, centre.y + p.y * r}, 0, 0, c));
    for (int i : fan.indices) batch.indices.push_back(base + i);
  }

  void line(const Affine& m, Point from, Point to, float width, Colour c, BlendMode blend,
            std::vector<DrawItem>& out) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    if (c.a == 0 || len <= 0 || width <= 0) return;
    const float nx = -dy / len * width / 2, ny = dx / len * width / 2;
    Batch& batch = batchFor(0, blend, out);
    const int base = static_cast<int>(batch.vertices.size());
    batch.vertices.push_back(vertex(m, {from.x + nx, from.y + ny}, 0, 0, c));
    batch.vertices.push_back(vertex(m, {to.x + nx, to.y + ny}, 0, 0, c));
    batch.vertices.push_back(vertex(m, {to.x - nx, to.y - ny}, 0, 0, c));
    batch.vertices.push_back(vertex(m, {from.x - nx, from.y - ny}, 0, 0, c));
    for (int i : kQuadIndices) batch.indices.push_back(base + i);
  }

  // A layer of paint: only the marks the renderer's kept picture lacks are built, so a
  // frame costs the same however many the layer holds.
  void strokes(const PaintLayer& g, const Affine& m, float alpha, BlendMode blend,
               std::vector<DrawItem>& out) {
    DrawItem item;
    item.type = DrawItem::Type::Cached;
    CachedLayer& layer = item.cached;
    layer.key = g.cacheKey();
    uint64_t h = 0x7111ec0ffeeULL;
    const Affine world = toDevice_ * m;
    for (double v : {world.a, world.b, world.c, world.d, world.tx, world.ty}) h = mix(h, bitsD(v));
    h = mix(h, static_cast<uint64_t>(blend));
    h = mix(h, (static_cast<uint64_t>(pixelWidth_) << 32) | static_cast<uint32_t>(pixelHeight_));
    layer.placement = h;
    layer.count = g.size();
    layer.stamp = g.stampAt(layer.count);
    layer.alpha = alpha;

    const Renderer* renderer = display_.renderer();
    auto held = renderer ? renderer->cachedLayer(layer.key) : std::nullopt;
    if (held && held->placement != layer.placement) held.reset();
    // Start from the newest kept picture of marks the layer still has: the shown one, or
    // after a take-back the nearest checkpoint below.
    LayerPicture from;
    bool kept = false;
    auto consider = [&](LayerPicture p) {
      if (p.count <= layer.count && g.holds(p.count, p.stamp) && (!kept || p.count > from.count)) {
        from = p;
        kept = true;
      }
    };
    if (held) {
      // A capture starts from them too, in a copy it adds to: a save or a fill right after
      // new paint or an undo draws what the next frame would, not the whole drawing.
      consider(held->shown());
      for (const auto& c : held->checkpoints) consider(c);
    }
    layer.rebuild = !kept;
    layer.first = kept ? from.count : 0;
    layer.firstStamp = kept ? from.stamp : 0;
    if (held && held->given.count > 0 &&
        (g.holds(held->given.count, held->given.stamp) ||
         g.heldWhenTaken(held->given.count, held->given.stamp)))
      layer.given = held->given;
    std::vector<size_t> wanted;
    if (!capture_) {
      // One of the pictures is the one the next undo shows, when that lies below.
      wanted = layerCheckpoints(layer.count, g.reach(),
                                checkpointPictures(pixelWidth_, pixelHeight_) - 1);
      const size_t undone = g.stepBelow(layer.count);
      if (undone > 0 && !std::binary_search(wanted.begin(), wanted.end(), undone))
        wanted.insert(std::upper_bound(wanted.begin(), wanted.end(), undone), undone);
      keepCheckpoints(g, held, wanted, layer);
    }
    layer.content = marksBatches(g, m, blend, layer.first, layer.count, layer.splits);
    if (!capture_) workAhead(g, m, blend, held, wanted, layer);
    out.push_back(std::move(item));
  }

  // The batches of marks [first, count), ending a batch at every split and telling it how
  // many batches come before it.
  std::vector<Batch> marksBatches(const PaintLayer& g, const Affine& m, BlendMode blend,
                                  size_t first, size_t count,
                                  std::vector<CachedLayer::Split>& splits) {
    std::vector<Batch> content;
    const auto& marks = g.marks();
    size_t split = 0;
    for (size_t start = first; start < count;) {
      // Drawn in parts, each ending where a new checkpoint is to be taken.
      while (split < splits.size() && splits[split].at.count <= start) ++split;
      const size_t end = split < splits.size() ? splits[split].at.count : count;
      std::vector<DrawItem> inner;
      for (size_t i = start; i < end; ++i) {
        const StrokeMark& mark = marks[i];
        const Affine at = m * markTransform(mark);
        if (mark.segment)
          line(at, {0, 0}, {mark.dx, mark.dy}, mark.width, mark.colour, blend, inner);
        else
          circle(at, {0, 0}, mark.width / 2, mark.colour, blend, inner);
      }
      for (auto& i : inner) content.push_back(std::move(i.batch));
      if (split < splits.size()) splits[split].batches = content.size();
      start = end;
    }
    return content;
  }

  static bool has(const std::vector<LayerPicture>& v, LayerPicture p) {
    return std::find(v.begin(), v.end(), p) != v.end();
  }

  // Which earlier pictures of the layer the renderer keeps (layerCheckpoints), so that a
  // frame after a take-back draws a few thousand marks at most, however big the drawing.
  // While a bin's marks may come back, the pictures of them are kept too, the whole
  // drawing's among them.
  void keepCheckpoints(const PaintLayer& g, const std::optional<CachedLayerState>& held,
                       const std::vector<size_t>& wanted, CachedLayer& layer) const {
    std::vector<size_t> wantedTaken;
    if (g.takenCount() > 0) {
      wantedTaken = layerCheckpoints(g.takenCount(), g.reach(),
                                     checkpointPictures(pixelWidth_, pixelHeight_) - 1);
      wantedTaken.push_back(g.takenCount());
    }
    auto in = [](const std::vector<size_t>& v, size_t n) {
      return std::find(v.begin(), v.end(), n) != v.end();
    };
    auto worth = [&](LayerPicture p) {
      return (layer.given.count > 0 && p == layer.given) ||
             (in(wanted, p.count) && g.holds(p.count, p.stamp)) ||
             (in(wantedTaken, p.count) && g.heldWhenTaken(p.count, p.stamp));
    };
    if (held) {
      for (const auto& c : held->checkpoints)
        if (worth(c)) layer.checkpoints.push_back(c);
      const LayerPicture shown = held->shown();
      if (worth(shown) && !has(layer.checkpoints, shown) && shown.count > 0) {
        layer.keepShown = true;
        layer.checkpoints.push_back(shown);
      }
    }
    for (size_t n : wanted) {
      if (n <= layer.first || n > layer.count) continue;
      const LayerPicture at{n, g.stampAt(n)};
      if (has(layer.checkpoints, at)) continue;
      layer.checkpoints.push_back(at);
      layer.splits.push_back({0, at});
    }
  }

  // After a take-back the checkpoints wanted below the shown picture may not be there yet:
  // the one nearest below it is brought up a slice of marks this frame, from the nearest
  // kept picture below that (or a blank one), taking copies of any wanted on the way. The
  // slice is what the frame's own drawing leaves of kFrameMarks. A picture left between
  // two wanted ones is kept for the next frame to go on from.
  void workAhead(const PaintLayer& g, const Affine& m, BlendMode blend,
                 const std::optional<CachedLayerState>& held, const std::vector<size_t>& wanted,
                 CachedLayer& layer) {
    size_t target = 0;
    for (size_t n : wanted)
      if (n < layer.first && !has(layer.checkpoints, {n, g.stampAt(n)}))
        target = std::max(target, n);
    if (target == 0) return;
    LayerPicture start;  // a blank picture unless one is kept below the target
    if (held)
      for (const auto& c : held->checkpoints)
        if (c.count < target && c.count > start.count && g.holds(c.count, c.stamp)) start = c;
    const size_t drawn = layer.count - layer.first;
    const size_t slice =
        std::max(kAheadMarksAtLeast, kFrameMarks > drawn ? kFrameMarks - drawn : 0);
    const size_t end = std::min(target, start.count + slice);
    CachedLayer::Ahead ahead;
    ahead.from = start;
    ahead.to = {end, g.stampAt(end)};
    for (size_t n : wanted)
      if (n > start.count && n < end) ahead.splits.push_back({0, {n, g.stampAt(n)}});
    ahead.content = marksBatches(g, m, blend, start.count, end, ahead.splits);
    for (const auto& s : ahead.splits)
      if (!has(layer.checkpoints, s.at)) layer.checkpoints.push_back(s.at);
    if (!has(layer.checkpoints, ahead.to)) layer.checkpoints.push_back(ahead.to);
    const LayerPicture from = ahead.from;
    layer.ahead = std::move(ahead);
    if (held) keepOtherWork(g, *held, wanted, from, layer);
  }

  // A picture brought up part of the way to a wanted one in an earlier frame, while this
  // frame's work ahead goes elsewhere (after a further undo, to the picture it shows next),
  // is kept to go on from later: the newest such one, while it is still on the way.
  static void keepOtherWork(const PaintLayer& g, const CachedLayerState& held,
                            const std::vector<size_t>& wanted, LayerPicture from,
                            CachedLayer& layer) {
    auto kept = [&](size_t n) {
      return std::any_of(layer.checkpoints.begin(), layer.checkpoints.end(),
                         [&](const LayerPicture& p) { return p.count == n; });
    };
    const LayerPicture* best = nullptr;
    for (const auto& c : held.checkpoints) {
      if (c == from || has(layer.checkpoints, c) || !g.holds(c.count, c.stamp) ||
          c.count >= layer.first || (best && best->count >= c.count))
        continue;
      // On the way: the next wanted picture above it is missing, and nothing kept lies
      // between.
      auto next = std::upper_bound(wanted.begin(), wanted.end(), c.count);
      if (next == wanted.end() || *next >= layer.first || kept(*next)) continue;
      const bool between =
          std::any_of(layer.checkpoints.begin(), layer.checkpoints.end(),
                      [&](const LayerPicture& p) { return p.count > c.count && p.count < *next; });
      if (!between) best = &c;
    }
    if (best) layer.checkpoints.push_back(*best);
  }

  Display& display_;
  Affine toDevice_;
  int pixelWidth_, pixelHeight_;
  bool capture_;
};

}  // namespace

namespace {

// The checkpoints of a layer of `count` marks at this finest spacing with `levels` spacings
// below the coarsest (see layerCheckpoints), in order.
std::vector<size_t> checkpointsAt(size_t count, size_t spacing, int levels) {
  std::vector<size_t> at;
  size_t s = spacing;
  for (int l = 0; l < levels; ++l, s *= kCheckpointRatio) {
    const size_t next = s * kCheckpointRatio;
    const size_t block = count / next * next;
    const size_t low = block >= next ? block - next : 0;
    for (size_t n = std::max(s, (low + s - 1) / s * s); n <= count; n += s) at.push_back(n);
  }
  for (size_t n = s; n <= count; n += s) at.push_back(n);
  std::sort(at.begin(), at.end());
  at.erase(std::unique(at.begin(), at.end()), at.end());
  return at;
}

// The fewest checkpoints at this spacing, and whether they number at most `pictures`: the
// number of levels is the smallest that fits, which thins the coarsest as a drawing grows.
bool fewestAt(size_t count, size_t spacing, size_t pictures, std::vector<size_t>& fewest) {
  fewest.clear();
  bool first = true;
  for (int levels = 0;; ++levels) {
    std::vector<size_t> at = checkpointsAt(count, spacing, levels);
    if (first || at.size() < fewest.size()) fewest = std::move(at);
    first = false;
    if (fewest.size() <= pictures) return true;
    size_t coarsest = spacing;
    for (int l = 0; l < levels; ++l) coarsest *= kCheckpointRatio;
    if (coarsest > count) return false;
  }
}

}  // namespace

size_t checkpointSpacing(size_t reach, size_t pictures) {
  // Chosen where the drawing is biggest, leaving a sixth spare: at smaller counts on the
  // way back the same spacing then fits too, so it never changes while marks are taken back.
  std::vector<size_t> at;
  size_t spacing = kCheckpointSpacing;
  while (!fewestAt(reach, spacing, pictures - pictures / 6, at)) spacing *= 2;
  return spacing;
}

std::vector<size_t> layerCheckpoints(size_t count, size_t reach, size_t pictures) {
  std::vector<size_t> at;
  fewestAt(count, checkpointSpacing(std::max(reach, count), pictures), pictures, at);
  return at;
}

size_t checkpointPictures(int w, int h) {
  const size_t bytes =
      static_cast<size_t>(std::max(w, 1)) * static_cast<size_t>(std::max(h, 1)) * 4;
  return std::max(kCheckpointBudget / bytes, kCheckpointsAtLeast + 3) - 3;
}

DrawList buildDrawList(Stage& stage, Display& display) {
  DrawList list;
  list.background = stage.background;
  list.pixelWidth = stage.pixelWidth();
  list.pixelHeight = stage.pixelHeight();
  const Affine toDevice{stage.scale(),
                        0,
                        0,
                        stage.scale(),
                        -stage.screenOriginX() * stage.scale(),
                        -stage.screenOriginY() * stage.scale()};
  Builder b(display, toDevice, list.pixelWidth, list.pixelHeight, false);
  b.object(stage.root(), Affine{}, 1, BlendMode::Normal, list.items);
  b.object(stage.overlay(), Affine{}, 1, BlendMode::Normal, list.items);
  return list;
}

DrawList buildCaptureList(Stage& stage, Display& display, Group& group, float x, float y,
                          float width, float height) {
  DrawList list;
  list.background = Colour{255, 255, 255, 255};
  const float s = stage.scale();
  list.pixelWidth = std::max(1, static_cast<int>(std::lround(width * s)));
  list.pixelHeight = std::max(1, static_cast<int>(std::lround(height * s)));
  const Affine toDevice{s, 0, 0, s, -x * s, -y * s};
  Builder b(display, toDevice, list.pixelWidth, list.pixelHeight, true);
  // The group where it is on the screen (every parent's transform), but not its parents' look.
  Affine parent;
  if (group.parent()) parent = worldTransform(*group.parent());
  b.object(group, parent, 1, BlendMode::Normal, list.items);
  return list;
}

}  // namespace engine
