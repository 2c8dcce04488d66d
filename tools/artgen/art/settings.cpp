// The grown-ups' settings page: the cogwheel that opens it on the info screen, the on and
// off switch of each row, and the card the rows lie on.
#include <cmath>

#include "art/art.hpp"
#include "core/draw.hpp"

namespace artgen {
namespace {

// A cogwheel of eight teeth with a hole, white on a blue button: the sign of settings
// everywhere, readable without words.
void settingsButton(cairo_t* cr) {
  roundButton(cr, 32, 32, 29, hex(0x3d8bff));
  Saved s(cr);
  cairo_translate(cr, 32, 33);
  const int teeth = 8;
  const double outer = 19, inner = 14.5;
  cairo_new_path(cr);
  for (int i = 0; i < teeth * 2; ++i) {
    const double r = i % 2 == 0 ? outer : inner;
    for (double k : {-0.42, 0.42}) {
      const double a = (i + 0.5 + k) * M_PI / teeth;
      if (i == 0 && k < 0)
        cairo_move_to(cr, r * std::cos(a), r * std::sin(a));
      else
        cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
    }
  }
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, 0, 0, 6.5, 2 * M_PI, 0);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  fill(cr, col::white, 1, true);
  stroke(cr, ink(hex(0x3d8bff)), 2);
}

// A switch as on a phone, big enough for a thumb: green with the knob right and a tick
// when on, grey with the knob left and a cross when off.
void settingSwitch(cairo_t* cr, bool on) {
  const Rgb face = on ? hex(0x3cc43c) : hex(0x9aa3ad);
  roundedRect(cr, 3, 3, 90, 44, 22);
  shape(cr, face, 2.5);
  const double knobX = on ? 70 : 26;
  circle(cr, knobX, 25, 18);
  shape(cr, col::white, 2);
  Saved s(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (on) {
    cairo_move_to(cr, 18, 25);
    cairo_line_to(cr, 25, 33);
    cairo_line_to(cr, 38, 16);
  } else {
    for (int k : {-1, 1}) {
      cairo_move_to(cr, 62, 25 - 7 * k);
      cairo_line_to(cr, 76, 25 + 7 * k);
    }
  }
  stroke(cr, col::white, 5);
}

// The card the five rows lie on, in the info screen's pale blue.
void settingsCard(cairo_t* cr) {
  roundedRect(cr, 4, 4, 372, 292, 22);
  shapeFlat(cr, hex(0xf5f9ff), 3);
  Saved s(cr);
  for (int row = 1; row < 5; ++row) {
    cairo_move_to(cr, 24, 4 + row * 58);
    cairo_line_to(cr, 356, 4 + row * 58);
  }
  stroke(cr, hex(0xd6e2f3), 2);
}

}  // namespace

void addSettingsPictures(Pictures& out) {
  out.push_back({"settingsbutton.png", settingsButton});
  out.push_back({"settingon.png", [](cairo_t* cr) { settingSwitch(cr, true); }});
  out.push_back({"settingoff.png", [](cairo_t* cr) { settingSwitch(cr, false); }});
  out.push_back({"settingscard.png", settingsCard});
}

}  // namespace artgen
