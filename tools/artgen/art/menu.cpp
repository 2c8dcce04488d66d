// The menu's backdrop: three skies by the hour, the landscape in front of them (its sky
// left clear), two clouds and the page dots under the carousel.
#include <cmath>

#include "art/art.hpp"
#include "art/motif_kit.hpp"
#include "core/backdrop.hpp"
#include "core/rng.hpp"

namespace artgen {
namespace {

constexpr double W = 570, H = 360;

// The skies are drawn on upwards and sideways for tall and wide screens (their run-ons);
// below the landscape's crest nothing of them shows.
const Area kCore{0, 0, W, H};

void glow(cairo_t* cr, const Area& world, double x, double y, double r, Rgb c, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_rectangle(cr, world.x0, world.y0, world.x1 - world.x0, world.y1 - world.y0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// Morning and evening: a low sun, pink and orange bands, and the night's last blue above.
void skyMorning(cairo_t* cr) {
  const Area world = worldOf("chooselevelbg_sky1.jpg");
  fillStops(cr, world,
            {{-300, hex(0x3b4aa8)},
             {0, hex(0x6a7fe0)},
             {162, hex(0xff9ec0)},
             {270, hex(0xffc27a)},
             {360, hex(0xffe29a)}});
  glow(cr, world, 440, 190, 220, hex(0xfff0a0), 0.7);
  circle(cr, 440, 190, 46);
  fillGradient(cr, hex(0xfff6c0), hex(0xffb347), 144, 236);
  for (const auto& c : {Pt{60, 80}, Pt{250, 50}, Pt{330, 130}, Pt{-90, 150}, Pt{560, 40},
                        Pt{130, -90}, Pt{370, -150}, Pt{20, -230}, Pt{300, -270}}) {
    Saved s(cr);
    cloudPath(cr, c.x, c.y, 130, 40);
    fill(cr, hex(0xffd6e6), c.y < 0 ? 0.55 : 0.8);
  }
  // The last stars of the night, high up.
  Rng rng(4);
  scatterOutside(rng, {world.x0, world.y0, world.x1, -120}, kCore, 40, [&](double x, double y) {
    star(cr, x, y, rng.range(2, 4), 1, 4, 0, 0.3);
    fill(cr, hex(0xfff6e0), rng.range(0.35, 0.8));
  });
}

void skyDay(cairo_t* cr) {
  const Area world = worldOf("chooselevelbg_sky2.jpg");
  fillStops(
      cr, world,
      {{-300, hex(0x1670e8)}, {0, hex(0x2f9cff)}, {216, hex(0x7fd0ff)}, {360, hex(0xd8f4ff)}});
  glow(cr, world, 470, 60, 160, hex(0xffffe0), 0.8);
  sun(cr, 470, 60, 34, true);
  // Small high clouds and a few birds in the sky above, for tall screens.
  for (const auto& c : {Pt{40, -80}, Pt{300, -150}, Pt{120, -250}, Pt{420, -260}}) {
    cloudPath(cr, c.x, c.y, 110, 36);
    fill(cr, col::white, 0.75);
  }
  for (const auto& b : {Pt{220, -60}, Pt{246, -48}, Pt{380, -200}, Pt{-60, 120}, Pt{620, 150}}) {
    cairo_move_to(cr, b.x - 8, b.y - 3);
    cairo_curve_to(cr, b.x - 5, b.y - 7, b.x - 2, b.y - 6, b.x, b.y);
    cairo_curve_to(cr, b.x + 2, b.y - 6, b.x + 5, b.y - 7, b.x + 8, b.y - 3);
    stroke(cr, hex(0x2a5f9e), 2);
  }
}

void nightStar(cairo_t* cr, Rng& rng, double x, double y) {
  star(cr, x, y, rng.range(2.5, 5.5), 1.2, 4, 0, 0.3);
  fill(cr, hex(0xfff6c0), rng.range(0.5, 1));
}

void skyNight(cairo_t* cr) {
  const Area world = worldOf("chooselevelbg_sky3.jpg");
  fillStops(
      cr, world,
      {{-300, hex(0x0a0e30)}, {0, hex(0x141a4e)}, {216, hex(0x2c3584)}, {360, hex(0x4d4fa8)}});
  Rng rng(3);
  for (int i = 0; i < 70; ++i) {
    const double x = rng.range(5, W - 5), y = rng.range(5, H * 0.8);
    nightStar(cr, rng, x, y);
  }
  // As many again a unit of sky above and beside, and a shooting star far up.
  Rng more(31);
  scatterOutside(more, {world.x0, world.y0, world.x1, H * 0.8}, kCore, 195,
                 [&](double x, double y) { nightStar(cr, more, x, y); });
  cairo_move_to(cr, 330, -210);
  cairo_line_to(cr, 400, -240);
  stroke(cr, hex(0xfff6c0), 2, 0.5);
  star(cr, 330, -210, 7, 2.5, 5, 0, 0.4);
  fill(cr, hex(0xfff6c0));
  glow(cr, world, 110, 80, 110, hex(0xfff6c0), 0.35);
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

void flower(cairo_t* cr, double x, double y, Rgb petals, double size = 1) {
  for (int k = 0; k < 5; ++k) {
    const double a = k * 2 * M_PI / 5;
    circle(cr, x + std::cos(a) * 3.2 * size, y + std::sin(a) * 3.2 * size, 2.6 * size);
    fill(cr, petals);
  }
  circle(cr, x, y, 1.8 * size);
  fill(cr, col::orange);
}

void grassTuft(cairo_t* cr, double x, double y) {
  cairo_move_to(cr, x - 3, y);
  cairo_line_to(cr, x - 1, y - 6);
  cairo_move_to(cr, x + 2, y);
  cairo_line_to(cr, x + 3, y - 5);
  stroke(cr, hex(0x2f8f2e), 1.5, 0.7);
}

void tree(cairo_t* cr, double x, double y) {
  roundedRect(cr, x - 6, y - 6, 12, 40, 4);
  shape(cr, col::brown, 2.5);
  circle(cr, x, y - 22, 30);
  shape(cr, hex(0x36b84a), 3);
  gloss(cr, x - 10, y - 34, 10, 6, 0.35);
}

// The landscape: hills, trees, flowers and a path; everything above the hills is clear.
// It runs on sideways with more hills and trees, and down with more meadow.
void landscape(cairo_t* cr) {
  const Area world = worldOf("chooselevelbg.png");
  auto hill = [&](double cx, double cy, double rx, double ry, Rgb c) {
    ellipse(cr, cx, cy, rx, ry);
    fillGradient(cr, lighter(c, 0.15), darker(c, 0.08), cy - ry, cy + ry, true);
    stroke(cr, ink(c), 3);
  };
  hill(-150, 300, 120, 70, hex(0x86d752));
  hill(720, 296, 130, 76, hex(0x86d752));
  hill(90, 330, 220, 110, hex(0x8fdc5a));
  hill(500, 320, 230, 120, hex(0x7fd24e));
  // Trees at both edges, where the carousel card does not cover them, and more beyond.
  for (const auto& t : {Pt{40, 226}, Pt{530, 214}, Pt{-2, 250}, Pt{-66, 236}, Pt{612, 240}})
    tree(cr, t.x, t.y);
  // The front meadow, on which the page dots sit. Only its crest is outlined.
  auto crest = [&] {
    for (double x = world.x0; x <= world.x1; x += 5)
      cairo_line_to(cr, x, 252 + 8 * std::sin(x / 60));
  };
  cairo_new_sub_path(cr);
  cairo_move_to(cr, world.x0, world.y1);
  crest();
  cairo_line_to(cr, world.x1, world.y1);
  cairo_close_path(cr);
  fillStops(cr, {world.x0, 240, world.x1, world.y1},
            {{244, hex(0x6fd04a)}, {H, hex(0x3fae36)}, {world.y1, hex(0x2f9a2e)}});
  cairo_new_path(cr);
  cairo_move_to(cr, world.x0, 252 + 8 * std::sin(world.x0 / 60));
  crest();
  stroke(cr, ink(hex(0x5cc443)), 3);
  const Rgb petals[] = {col::red, col::yellow, col::pink, col::white, col::purple};
  Rng rng(17);
  for (int i = 0; i < 26; ++i) {
    const double x = rng.range(10, W - 10), y = rng.range(296, 352);
    flower(cr, x, y, petals[i % 5]);
  }
  for (int i = 0; i < 30; ++i) {
    const double x = rng.range(5, W - 5), y = rng.range(276, 356);
    grassTuft(cr, x, y);
  }
  // Beside and below: the same meadow, its flowers a little bigger the nearer they are.
  const Area core{0, 0, W, H};
  Rng more(23);
  int n = 0;
  scatterOutside(more, {world.x0, 280, world.x1, world.y1 - 6}, core, 170,
                 [&](double x, double y) { flower(cr, x, y, petals[n++ % 5], y > H ? 1.2 : 1); });
  scatterOutside(more, {world.x0, 276, world.x1, world.y1}, core, 200,
                 [&](double x, double y) { grassTuft(cr, x, y); });
  // A little pond and a few stones low down, for the tallest screens.
  ellipse(cr, 150, 520, 70, 22);
  fillGradient(cr, hex(0x8fdcff), hex(0x3fa0e8), 498, 542, true);
  stroke(cr, ink(hex(0x3fa0e8)), 3);
  ellipse(cr, 130, 514, 24, 5);
  fill(cr, col::white, 0.5);
  for (const auto& st : {Pt{230, 534}, Pt{246, 540}, Pt{400, 470}, Pt{-40, 420}}) {
    ellipse(cr, st.x, st.y, 9, 6);
    shape(cr, hex(0xb8b8c8), 2);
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
  addBackdrop(out, "chooselevelbg_sky1.jpg", skyMorning);
  addBackdrop(out, "chooselevelbg_sky2.jpg", skyDay);
  addBackdrop(out, "chooselevelbg_sky3.jpg", skyNight);
  addBackdrop(out, "chooselevelbg.png", landscape);
  out.push_back({"cloud01.png", [](cairo_t* cr) { cloud(cr, 128, 74); }});
  out.push_back({"cloud02.png", [](cairo_t* cr) { cloud(cr, 114, 54); }});
  out.push_back({"slidepoint_off.png", [](cairo_t* cr) { pageDot(cr, false); }});
  out.push_back({"slidepoint_on.png", [](cairo_t* cr) { pageDot(cr, true); }});
  out.push_back({"slidepoint_own_off.png", [](cairo_t* cr) { ownPageDot(cr, false); }});
  out.push_back({"slidepoint_own_on.png", [](cairo_t* cr) { ownPageDot(cr, true); }});
}

}  // namespace artgen
