/*
 * Draws the balloon frames with cairo, packs them into one atlas image and can write C++ source
 * holding the frame records. buildAtlas draws four colours of nine frames through frameSurface,
 * which picks the still balloon or a burst step, and packAtlas fills the records. buildTwin packs
 * again just to get those records, then redraws each frame at the larger scale and places it by
 * them. Both depend on the same frame order, colour times nine plus step, and on bursts that come
 * out alike on every run.
 */
#include "art/balloon_atlas.hpp"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "core/atlas_pack.hpp"
#include "core/draw.hpp"
#include "core/raster.hpp"
#include "core/rng.hpp"

namespace artgen {
namespace {

// The untrimmed frame, in pixels; the game takes it as content units (the balloon is
// scaled down by the caller).
constexpr int kFrameW = 132, kFrameH = 168;
constexpr int kAtlasW = 1024, kAtlasH = 1024;
const Rgb kColours[4] = {hex(0xf2302b), hex(0x2a8cf0), hex(0xffc81a), hex(0x3ccf4a)};

// The balloon body: round on top, narrowing to the knot.
void balloonBody(cairo_t* cr, double cx, double top, double w, double h) {
  // Leaves only a path for the caller to fill and stroke. It starts at the knot and runs up the
  // left side, over the top and down the right. The control points beside the widest part, 42% of
  // the way down, share its x, so the curves join there without a kink.
  const double bottom = top + h;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, bottom);
  cairo_curve_to(cr, cx - w * 0.18, bottom - h * 0.08, cx - w * 0.5, bottom - h * 0.42,
                 cx - w * 0.5, top + h * 0.42);
  cairo_curve_to(cr, cx - w * 0.5, top + h * 0.12, cx - w * 0.26, top, cx, top);
  cairo_curve_to(cr, cx + w * 0.26, top, cx + w * 0.5, top + h * 0.12, cx + w * 0.5,
                 top + h * 0.42);
  cairo_curve_to(cr, cx + w * 0.5, bottom - h * 0.42, cx + w * 0.18, bottom - h * 0.08, cx, bottom);
  cairo_close_path(cr);
}

// Sway scales the sideways bends, so a negative value mirrors the string. burstFrame passes 1 -
// 2t, which swings it from one side to the other.
void drawString(cairo_t* cr, double x, double y, double sway, double length, double alpha) {
  cairo_move_to(cr, x, y);
  cairo_curve_to(cr, x + 9 * sway, y + length * 0.3, x - 9 * sway, y + length * 0.6, x + 3 * sway,
                 y + length);
  stroke(cr, hex(0x6b5a7a), 2.2, alpha);
}

void stillBalloon(cairo_t* cr, Rgb c, double squashX = 1, double squashY = 1) {
  const double cx = 66, top = 4, w = 116 * squashX, h = 132 * squashY;
  const double knotY = top + h;
  // At full size the knot is at y 136, so the string starts at 141, is 23 long and ends at 164,
  // just inside the 168 high frame.
  drawString(cr, cx, knotY + 5, 1, kFrameH - knotY - 9, 1);
  // Knot.
  polygon(cr, {{cx, knotY - 2}, {cx - 7, knotY + 7}, {cx + 7, knotY + 7}});
  shapeFlat(cr, darker(c, 0.1), 2.5);
  // Half the lost height is added on top, so a squashed body keeps its centre at y 70: at 0.95 it
  // is 125.4 high and starts at 7.3. It is drawn after the knot and covers its tip.
  balloonBody(cr, cx, top + (132 - h) / 2, w, h);
  {
    cairo_pattern_t* p =
        cairo_pattern_create_radial(cx - w * 0.2, top + h * 0.3, 4, cx, top + h * 0.45, w * 0.62);
    const Rgb hi = lighter(c, 0.45), lo = darker(c, 0.18);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 0.55, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, p);
    // Keeps the path, which the outline stroke below still needs.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
  }
  stroke(cr, ink(c), 3.2);
  gloss(cr, cx - w * 0.22, top + h * 0.26, w * 0.14, h * 0.09, 0.75);
  circle(cr, cx - w * 0.3, top + h * 0.45, 3.2);
  fill(cr, col::white, 0.6);
}

// A curled strip of torn rubber, centred on the origin.
void shred(cairo_t* cr, double size) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -size, -size * 0.25);
  cairo_curve_to(cr, -size * 0.4, -size * 0.95, size * 0.35, size * 0.1, size, -size * 0.4);
  cairo_curve_to(cr, size * 0.85, size * 0.5, -size * 0.15, size * 0.55, -size, size * 0.35);
  cairo_close_path(cr);
}

// Burst step 1..8: the balloon squashes and tears, pops in a bright flash, and its shreds
// fly out, tumble down and fade.
void burstFrame(cairo_t* cr, Rgb c, int step, std::uint64_t seed) {
  const double cx = 66, cy = 66;
  // Step 1 must return here: further down its t would be negative, and the square root of it not a
  // number.
  if (step == 1) {
    stillBalloon(cr, c, 1.06, 0.95);
    star(cr, cx + 30, cy - 26, 20, 8, 8, 10);
    fill(cr, col::white, 0.95, true);
    stroke(cr, lighter(c, 0.3), 2);
    return;
  }
  if (step <= 3) {
    const double grow = step == 2 ? 0 : 1;
    star(cr, cx, cy, 58 + 6 * grow, 34 + 6 * grow, 10, 9 * step, 0.35);
    fill(cr, col::white, step == 2 ? 0.95 : 0.6, true);
    stroke(cr, lighter(c, 0.1), 4, step == 2 ? 1 : 0.6);
    star(cr, cx, cy, 34 + 8 * grow, 18 + 6 * grow, 8, 20 + 9 * step, 0.4);
    fill(cr, hex(0xfff2a0), step == 2 ? 1 : 0.5);
  }
  // Step 2 gives 0, step 5 gives 0.5 and step 8 gives 1. The shreds and sparks therefore end at a
  // fade of 0.2, not fully clear.
  const double t = (step - 2) / 6.0;  // 0 at the pop, 1 at the last frame
  const double fade = 1 - t * 0.8;
  // Every step of a colour restarts the same random sequence, so each shred keeps its own angle,
  // reach and size from frame to frame. The loop must draw the same numbers in the same order at
  // every step, or the shreds would jump.
  Rng rng(seed);
  for (int i = 0; i < 8; ++i) {
    const double a = i * 2 * M_PI / 8 + rng.range(-0.3, 0.3);
    const double dist = 16 + 46 * std::sqrt(t) * rng.range(0.8, 1.0);
    const double x = cx + std::cos(a) * dist;
    const double y = cy + std::sin(a) * dist * 0.9 + 26 * t * t;
    // The move and turn below must hold for one shred only, or they would add up over the loop.
    Saved s(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, a + t * rng.range(-5, 5));
    shred(cr, rng.range(13, 18) * (1 - 0.35 * t));
    fill(cr, lighter(c, 0.1), fade, true);
    stroke(cr, ink(c), 2.4, fade);
  }
  for (int i = 0; i < 8; ++i) {
    // The extra eighth of pi puts the sparks midway between the shreds' average directions.
    const double a = i * M_PI / 4 + M_PI / 8;
    const double d = 34 + 30 * t;
    star(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, 6.5 * (1 - t * 0.6), 2.4, 4, 45 * t);
    fill(cr, i % 2 ? col::white : col::yellow, fade);
  }
  // The string drops away below.
  drawString(cr, cx + 4 * t, 128 + 10 * t, 1 - 2 * t, 32 - 18 * t, std::max(0.0, 1 - t * 1.3));
}

// The frame drawn at `k` times its size (1 for the atlas the records describe).
cairo_surface_t* frameSurface(int colour, int index, double k = 1) {
  // The drawing code keeps working in 132 by 168 units; only the surface and the cairo scale
  // change with k. The caller must destroy the returned surface.
  const engine::AtlasSize size = engine::scaled(engine::AtlasSize{kFrameW, kFrameH}, k);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width, size.height);
  cairo_t* cr = cairo_create(s);
  cairo_scale(cr, k, k);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  if (index == 0)
    stillBalloon(cr, kColours[colour]);
  else
    burstFrame(cr, kColours[colour], index, 77 + std::uint64_t(colour) * 13);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  return s;
}

cairo_surface_t* buildAtlas(int width, int height, engine::AtlasData& data) {
  std::vector<AtlasFrameIn> frames;
  for (int colour = 0; colour < 4; ++colour) {
    for (int i = 0; i < 9; ++i) {
      char name[40];
      std::snprintf(name, sizeof name, "balloon%02d_%02d@2x.png", colour + 1, i + 1);
      frames.push_back({name, frameSurface(colour, i)});
    }
  }
  cairo_surface_t* atlas = nullptr;
  try {
    atlas = packAtlas(frames, width, height, 2, data);
  } catch (...) {
    // The frames are still owned here when packing throws, so they are released before the error
    // goes on.
    for (auto& f : frames) cairo_surface_destroy(f.surface);
    throw;
  }
  for (auto& f : frames) cairo_surface_destroy(f.surface);
  return atlas;
}

// A twin with `k` times the pixels each way: every frame drawn again at that size and put
// where the records, scaled as the game scales them, say it lies.
cairo_surface_t* buildTwin(int width, int height, double k) {
  engine::AtlasData data;
  // Only the records are wanted, so the packed image is dropped at once.
  cairo_surface_destroy(buildAtlas(width, height, data));
  const engine::AtlasSize size = engine::scaled(engine::AtlasSize{width, height}, k);
  cairo_surface_t* twin = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width, size.height);
  cairo_t* cr = cairo_create(twin);
  // Copies pixels, alpha included, instead of blending them.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  for (size_t i = 0; i < data.frames.size(); ++i) {
    const auto& rec = data.frames[i];
    // Record i is turned back into colour and step: 23 is colour 2, step 5.
    cairo_surface_t* frame = frameSurface(int(i / 9), int(i % 9), k);
    const engine::AtlasRect to = engine::scaled(rec.textureRect, k);
    const engine::AtlasRect from = engine::scaled(rec.spriteColorRect, k);
    // Shifts the frame so its trimmed part lands on its atlas place. With from at (10, 6) and to
    // at (100, 50), the frame's origin goes to (90, 44). The rectangle then keeps its clear border
    // off the neighbours.
    cairo_set_source_surface(cr, frame, to.x - from.x, to.y - from.y);
    cairo_rectangle(cr, to.x, to.y, to.width, to.height);
    cairo_fill(cr);
    cairo_surface_destroy(frame);
  }
  cairo_destroy(cr);
  cairo_surface_flush(twin);
  return twin;
}

void writeText(const std::string& path, const std::string& text) {
  // An output stream does not create missing directories, so this comes first.
  makeParentDirs(path);
  std::ofstream f(path, std::ios::binary);
  f << text;
  if (!f) throw std::runtime_error("cannot write " + path);
}

}  // namespace

void writeBalloonAtlas(const std::string& imagePath, int width, int height,
                       const std::string& generatedDir) {
  engine::AtlasData data;
  cairo_surface_t* atlas = buildAtlas(width, height, data);
  writeImage(atlas, imagePath);
  cairo_surface_destroy(atlas);
  if (generatedDir.empty()) return;
  const std::string ns = "balloonframes_2x", header = "balloonframes@2x.hpp";
  writeText(generatedDir + "/" + header, atlasHeader(ns));
  writeText(generatedDir + "/balloonframes@2x.cpp", atlasSource(ns, header, data));
}

// Width and height are the unscaled atlas size and must match those given to writeBalloonAtlas, or
// the packing may differ from the generated records.
void writeBalloonAtlasTwin(const std::string& imagePath, int width, int height, double k) {
  cairo_surface_t* twin = buildTwin(width, height, k);
  writeImage(twin, imagePath);
  cairo_surface_destroy(twin);
}

// The records are thrown away; the caller owns the surface and must destroy it.
cairo_surface_t* renderBalloonAtlasForView() {
  engine::AtlasData data;
  return buildAtlas(kAtlasW, kAtlasH, data);
}

}  // namespace artgen
