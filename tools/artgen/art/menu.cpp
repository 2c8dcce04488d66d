// The menu's backdrop: three skies by the hour, the landscape in front of them (its sky
// left clear), two clouds and the page dots under the carousel.
#include <cmath>

#include "art/art.hpp"
#include "art/motif_kit.hpp"
#include "core/rng.hpp"

namespace artgen {
namespace {

constexpr double W = 570, H = 360;

void skyGradient(cairo_t* cr, const std::vector<std::pair<double, Rgb>>& stops) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, H);
  for (const auto& [at, c] : stops) cairo_pattern_add_color_stop_rgb(p, at, c.r, c.g, c.b);
  cairo_rectangle(cr, 0, 0, W, H);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void glow(cairo_t* cr, double x, double y, double r, Rgb c, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_rectangle(cr, 0, 0, W, H);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// Morning and evening: a low sun, pink and orange bands.
void skyMorning(cairo_t* cr) {
  skyGradient(
      cr, {{0, hex(0x6a7fe0)}, {0.45, hex(0xff9ec0)}, {0.75, hex(0xffc27a)}, {1, hex(0xffe29a)}});
  glow(cr, 440, 190, 220, hex(0xfff0a0), 0.7);
  circle(cr, 440, 190, 46);
  fillGradient(cr, hex(0xfff6c0), hex(0xffb347), 144, 236);
  for (const auto& c : {Pt{60, 80}, Pt{250, 50}, Pt{330, 130}}) {
    Saved s(cr);
    cloudPath(cr, c.x, c.y, 130, 40);
    fill(cr, hex(0xffd6e6), 0.8);
  }
}

void skyDay(cairo_t* cr) {
  skyGradient(cr, {{0, hex(0x2f9cff)}, {0.6, hex(0x7fd0ff)}, {1, hex(0xd8f4ff)}});
  glow(cr, 470, 60, 160, hex(0xffffe0), 0.8);
  sun(cr, 470, 60, 34, true);
}

void skyNight(cairo_t* cr) {
  skyGradient(cr, {{0, hex(0x141a4e)}, {0.6, hex(0x2c3584)}, {1, hex(0x4d4fa8)}});
  Rng rng(3);
  for (int i = 0; i < 70; ++i) {
    const double x = rng.range(5, W - 5), y = rng.range(5, H * 0.8);
    star(cr, x, y, rng.range(2.5, 5.5), 1.2, 4, 0, 0.3);
    fill(cr, hex(0xfff6c0), rng.range(0.5, 1));
  }
  glow(cr, 110, 80, 110, hex(0xfff6c0), 0.35);
  // A friendly crescent moon with a sleepy face.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 110, 80, 42, 0, 2 * M_PI);
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, 132, 66, 38, 2 * M_PI, 0);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  fill(cr, hex(0xfff2a8), 1, true);
  stroke(cr, hex(0xd9b44a), 3);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 86, 76, 6, 0.2, M_PI - 0.2);
  stroke(cr, col::ink, 2.5);
  cheek(cr, 88, 96, 6);
}

// The landscape: hills, trees, flowers and a path; everything above the hills is clear.
void landscape(cairo_t* cr) {
  auto hill = [&](double cx, double cy, double rx, double ry, Rgb c) {
    ellipse(cr, cx, cy, rx, ry);
    fillGradient(cr, lighter(c, 0.15), darker(c, 0.08), cy - ry, cy + ry, true);
    stroke(cr, ink(c), 3);
  };
  hill(90, 330, 220, 110, hex(0x8fdc5a));
  hill(500, 320, 230, 120, hex(0x7fd24e));
  // Trees at both edges, where the carousel card does not cover them.
  for (const auto& t : {Pt{40, 226}, Pt{530, 214}, Pt{-2, 250}}) {
    roundedRect(cr, t.x - 6, t.y - 6, 12, 40, 4);
    shape(cr, col::brown, 2.5);
    circle(cr, t.x, t.y - 22, 30);
    shape(cr, hex(0x36b84a), 3);
    gloss(cr, t.x - 10, t.y - 34, 10, 6, 0.35);
  }
  // The front meadow, on which the page dots sit. Only its crest is outlined: an outline
  // along the picture's own edges would show where the menu runs the picture on past the
  // screen's edges, mirrored (a dark band across a portrait screen, a line at 4:3).
  auto crest = [&] {
    for (double x = 0; x <= W; x += 5) cairo_line_to(cr, x, 252 + 8 * std::sin(x / 60));
  };
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 0, H);
  crest();
  cairo_line_to(cr, W, H);
  cairo_close_path(cr);
  fillGradient(cr, hex(0x6fd04a), hex(0x3fae36), 244, H);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 252);
  crest();
  stroke(cr, ink(hex(0x5cc443)), 3);
  Rng rng(17);
  for (int i = 0; i < 26; ++i) {
    const double x = rng.range(10, W - 10), y = rng.range(296, 352);
    const Rgb petals[] = {col::red, col::yellow, col::pink, col::white, col::purple};
    for (int k = 0; k < 5; ++k) {
      const double a = k * 2 * M_PI / 5;
      circle(cr, x + std::cos(a) * 3.2, y + std::sin(a) * 3.2, 2.6);
      fill(cr, petals[i % 5]);
    }
    circle(cr, x, y, 1.8);
    fill(cr, col::orange);
  }
  for (int i = 0; i < 30; ++i) {
    const double x = rng.range(5, W - 5), y = rng.range(276, 356);
    cairo_move_to(cr, x - 3, y);
    cairo_line_to(cr, x - 1, y - 6);
    cairo_move_to(cr, x + 2, y);
    cairo_line_to(cr, x + 3, y - 5);
    stroke(cr, hex(0x2f8f2e), 1.5, 0.7);
  }
}

void cloud(cairo_t* cr, double w, double h) {
  cloudPath(cr, 4, 4, w - 8, h - 9);
  fillGradient(cr, col::white, hex(0xe1eeff), 4, h - 4, true);
  stroke(cr, hex(0x8fb2dd), 3);
  gloss(cr, w * 0.35, h * 0.35, w * 0.12, h * 0.08, 0.8);
}

void pageDot(cairo_t* cr, bool on) {
  circle(cr, 8, 8, 6.2);
  if (on) {
    fillGradient(cr, hex(0xfff2a0), hex(0xffa81a), 2, 14, true);
    stroke(cr, ink(col::orange), 1.6);
    circle(cr, 6.2, 6, 1.8);
    fill(cr, col::white, 0.8);
  } else {
    fill(cr, col::white, 0.65, true);
    stroke(cr, col::ink, 1.4, 0.45);
  }
}

// The page dot of one of the child's own pictures: a little heart, pink when it is on.
void ownPageDot(cairo_t* cr, bool on) {
  heart(cr, 8, 8.6, 12);
  if (on) {
    fillGradient(cr, hex(0xffc2dc), hex(0xf2458c), 2, 14, true);
    stroke(cr, ink(col::pink), 1.6);
  } else {
    fill(cr, col::white, 0.65, true);
    stroke(cr, col::ink, 1.4, 0.45);
  }
}

}  // namespace

void addMenuPictures(Pictures& out) {
  out.push_back({"chooselevelbg_sky1.jpg", skyMorning});
  out.push_back({"chooselevelbg_sky2.jpg", skyDay});
  out.push_back({"chooselevelbg_sky3.jpg", skyNight});
  out.push_back({"chooselevelbg.png", landscape});
  out.push_back({"cloud01.png", [](cairo_t* cr) { cloud(cr, 128, 74); }});
  out.push_back({"cloud02.png", [](cairo_t* cr) { cloud(cr, 114, 54); }});
  out.push_back({"slidepoint_off.png", [](cairo_t* cr) { pageDot(cr, false); }});
  out.push_back({"slidepoint_on.png", [](cairo_t* cr) { pageDot(cr, true); }});
  out.push_back({"slidepoint_own_off.png", [](cairo_t* cr) { ownPageDot(cr, false); }});
  out.push_back({"slidepoint_own_on.png", [](cairo_t* cr) { ownPageDot(cr, true); }});
}

}  // namespace artgen
