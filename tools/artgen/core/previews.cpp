/*
 * Describes mock screens as plain lists of placements and paints one of them onto an image
 * surface. Building the lists draws nothing; a screen becomes pixels only when it is passed on
 * with the pictures, which are looked up by name for how to draw them, while the asset manifest
 * gives their size. List order is painting order, so a later item covers an earlier one, and
 * moving a line can hide a button.
 */
#include "core/previews.hpp"

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

#include "core/raster.hpp"
#include "game/shared/asset_manifest.hpp"

namespace artgen {

// Placement values go by position: scale, degrees, alpha, anchor, crop. Setting a late one means
// spelling out those before it, and reordering the struct's fields would change these lists.
std::vector<Screen> previewScreens() {
  std::vector<Screen> s;
  s.push_back({"logo at 5 s",
               {{"wimbloscreen.jpg", 240, 160},
                {"zandupiece.png", 240, 160, 1, 90},
                {"hand.png", 240 + 70, 160 + 70, 1, -45},
                {"colorad.png", 480, 320, 0.75, 0, 1, 1, 1}}});
  Screen menu{"menu, daytime",
              {{"chooselevelbg_sky2.jpg", 240, 160},
               {"cloud01.png", 90, 60},
               {"cloud02.png", 380, 120},
               {"chooselevelbg.png", 240, 160}}};
  // Eleven dots 16 units apart, centred on x = 240: n = 1 lands at 160, n = 6 at 240, n = 11 at
  // 320.
  for (int n = 1; n <= 11; ++n) {
    menu.items.push_back({"slidepoint_off.png", 240.0 + 16 * (n - 6), 270});
  }
  // Added after the row so that it paints over the first dot, at x = 160.
  menu.items.push_back({"slidepoint_on.png", 240.0 + 16 * (1 - 6), 270});
  menu.items.push_back({"levelbutton1.png", 240, 160});
  menu.items.push_back({"hand.png", 480 / 1.5, 320 / 1.3});
  menu.items.push_back({"werbung/werbeimg.png", 53.5, 53.5});
  // The anchor counts from the 48 by 48 crop, not the whole sheet, so the cut-out's middle lands
  // on (53, 49).
  menu.items.push_back({"werbung/werbeiconsheet.png", 53, 49, 1, 0, 1, 0.5, 0.5, 96, 0, 48, 48});
  menu.items.push_back({"clownbutton.png", 480 - 56, 320 - 45});
  menu.items.push_back({"piecebutton2.png", 480 - 48, 45});
  menu.items.push_back({"piecerotbutton.png", 48, 320 - 45, 1, -30});
  menu.items.push_back({"coloringbook/images/coloringbook.png", 52, 320 - 139.5});
  s.push_back(menu);

  Screen puzzle{"puzzle, 9 pieces", {{"bg1@2x.jpg", 240, 160}}};
  for (int k = 1; k <= 9; ++k) {
    // Row by row from the top left: k = 6 gives c = 2, r = 1 and so the crop at (416, 208).
    const int c = (k - 1) % 3, r = (k - 1) / 3;
    const double cropX = c * 208, cropY = r * 208;
    if (k == 2 || k == 6 || k == 9) {  // loose, at the side
      const double x = k == 2 ? 60 : 420, y = 60.0 + k * 20;
      // Turns 159 units of the picture into 67.5, slightly more than the 65 (208 x 0.3125) of the
      // piece painted over it.
      puzzle.items.push_back({"piecebg.png", x, y, 0.625 * 108 / 159});
      puzzle.items.push_back(
          {"motive_6.jpg", x, y, 0.3125, k == 6 ? 90.0 : 0.0, 1, 0.5, 0.5, cropX, cropY, 208, 208});
    } else {
      // Half scale makes a 208 unit piece 104 wide, equal to the spacing, so neighbours meet
      // without a gap.
      puzzle.items.push_back({"motive_6.jpg", 240.0 + (c - 1) * 104, 160.0 + (r - 1) * 104, 0.5, 0,
                              1, 0.5, 0.5, cropX, cropY, 208, 208});
    }
  }
  puzzle.items.push_back({"sliderbg.png", 200, 284, 1, 0, 1, 0, 0});
  puzzle.items.push_back({"difficultybutton.png", 8, 284, 1, 0, 1, 0, 0.5});
  puzzle.items.push_back({"slider.png", 402, 284, 1, 0, 1, 0, 0});
  s.push_back(puzzle);

  // Two boards: a tall motif and a wide one, to judge both against the bar and buttons.
  for (int motif : {5, 10}) {
    Screen board{"colouring board, motif " + std::to_string(motif),
                 {{"coloringbook/images/colorimage" + std::to_string(motif) + ".png", 240, 160},
                  {"coloringbook/images/bottomBar.png", 240, 271}}};
    board.items.push_back({"coloringbook/images/exitBtn.png", 30, 30});
    board.items.push_back({"coloringbook/images/brushsizeBG.png", 30, 271 - 54});
    board.items.push_back({"coloringbook/images/clearBtn.png", 450, 30});
    board.items.push_back({"coloringbook/images/undoBtn.png", 450, 90});
    board.items.push_back({"coloringbook/images/saveBtn.png", 390, 30});
    board.items.push_back({"coloringbook/images/pencilBtn.png", 346, 271 - 52, 1, 0, 0.5});
    board.items.push_back({"coloringbook/images/brushBtn.png", 398, 271 - 52});
    board.items.push_back({"coloringbook/images/eraserBtn.png", 450, 271 - 52, 1, 0, 0.5});
    board.items.push_back({"coloringbook/images/bucketBtn.png", 294, 271 - 52, 1, 0, 0.5});
    // The last centre is 19 + 34 x 14 = 495, beyond the content's right edge at 480 but still
    // inside the view's margin.
    for (int i = 1; i <= 15; ++i) {
      board.items.push_back({"coloringbook/images/colorpickoverlay.png", 19.0 + 34 * (i - 1), 300});
    }
    s.push_back(board);
  }

  // The character's height, 224 or 160, also picks the title and tilt. menuBG.png comes after the
  // character so that it can cover its lower part.
  for (double y : {0.7 * 320, 0.5 * 320}) {
    Screen m{y > 200 ? "colouring menu, bear hidden" : "colouring menu, bear risen",
             {{"coloringbook/images/menusky.png", 240, 160},
              {"coloringbook/images/menucharacter.png", 282, y, 1, y > 200 ? 0.0 : 5.0},
              {"coloringbook/images/menuBG.png", 240, 160}}};
    const double pins[12][2] = {{141, 19},  {115, 79},  {420, 11},  {346, 5},
                                {347, 65},  {45, 63},   {53, 126},  {425, 83},
                                {443, 145}, {139, 152}, {210, 206}, {292, 193}};
    // The anchor (0.5, 0) puts the middle of each button's top edge on its pin.
    for (int n = 1; n <= 12; ++n) {
      m.items.push_back({"coloringbook/images/motiveBtn" + std::to_string(n) + ".png",
                         pins[n - 1][0], pins[n - 1][1], 1, 0, 1, 0.5, 0});
    }
    m.items.push_back({"coloringbook/images/transparentoverlay.png", 238, 0.32 * 320 - 2});
    m.items.push_back({"coloringbook/images/exitBtn.png", 30, 30});
    s.push_back(m);
  }

  Screen info{"info screen", {{"infoscreen.png", 240, 160}}};
  const std::pair<const char*, std::pair<double, double>> icons[] = {
      {"logo-twitter.png", {164, 256}},     {"logo-facebook.png", {244, 256}},
      {"logo-vote.png", {324, 256}},        {"logo-rss.png", {84, 256}},
      {"puzzlelinkicon02.png", {118, 113}}, {"puzzlelinkicon05.png", {198, 113}},
      {"puzzlelinkicon03.png", {278, 113}}, {"puzzlelinkicon04.png", {358, 113}},
      {"puzzlelinkicon06.png", {294, 185}}, {"puzzlelinkicon01.png", {224, 185}},
      {"puzzlelinkicon07.png", {154, 185}}, {"puzzlelinkicon08.png", {77, 182}}};
  for (const auto& [name, at] : icons) info.items.push_back({name, at.first, at.second, 0.8});
  info.items.push_back({"tellafriend.png", 390, 190});
  info.items.push_back({"closebutton.png", 438, 40});
  s.push_back(info);
  s.push_back({"promotion card", {{"zanduad.jpg", 240, 160}}});
  return s;
}

// The caller owns the returned surface and must destroy it.
cairo_surface_t* renderScreen(const Screen& screen, const Pictures& pictures) {
  std::map<std::string, const Picture*> byName;
  // Keeps pointers into `pictures`; if a name occurs twice, the later picture wins.
  for (const auto& p : pictures) byName[p.name] = &p;
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 570, 360);
  cairo_t* cr = cairo_create(out);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_translate(cr, 45, 20);  // content (0, 0) on the 570 by 360 view
  for (const auto& it : screen.items) {
    const auto found = byName.find(it.picture);
    if (found == byName.end()) throw std::runtime_error("preview: no picture " + it.picture);
    const tilly::AssetSpec* spec = nullptr;
    for (const auto& m : tilly::assetManifest())
      if (m.name == it.picture) spec = &m;
    cairo_surface_t* img = renderPicture(*found->second, spec->width, spec->height, 1);
    const double w = it.cropW ? it.cropW : spec->width, h = it.cropH ? it.cropH : spec->height;
    cairo_save(cr);
    // Cairo applies the last transform first: anchor to the origin, then scale, turn and move, so
    // a picture turns and scales about its anchor. Loose piece 2 has its left edge at -104, then
    // -32.5 after scaling, then 27.5 at x = 60.
    cairo_translate(cr, it.x, it.y);
    cairo_rotate(cr, it.degrees * M_PI / 180);
    cairo_scale(cr, it.scale, it.scale);
    cairo_translate(cr, -it.ax * w, -it.ay * h);
    // Clipping after the transforms makes the cut turn with the picture. The negative source
    // offset below brings the crop's corner to the origin, and the clip hides the rest of the
    // sheet.
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    cairo_set_source_surface(cr, img, -it.cropX, -it.cropY);
    cairo_paint_with_alpha(cr, it.alpha);
    // Drops this item's clip and transforms; otherwise the next item would be placed relative to
    // this one.
    cairo_restore(cr);
    cairo_surface_destroy(img);
  }
  // Drawn last so that no picture covers the outline.
  cairo_rectangle(cr, 0, 0, 480, 320);
  cairo_set_source_rgba(cr, 1, 0, 1, 0.6);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_destroy(cr);
  return out;
}

}  // namespace artgen
