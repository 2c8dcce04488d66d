/*
 * Lays rendered pictures out in rows on numbered PNG pages, each with its label underneath. The
 * place step puts one image at the page's cursor, starting a new row or page when it doesn't fit,
 * and flush writes the open page and resets the cursor. The pictures come first, then the preview
 * screens, then the balloon atlas, with a flush after each group so that none shares a page with
 * another.
 */
#include "core/contact_sheet.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "art/balloon_atlas.hpp"
#include "core/previews.hpp"
#include "core/raster.hpp"
#include "game/shared/asset_manifest.hpp"

namespace artgen {
namespace {

constexpr int kPageW = 1800, kPageH = 1300, kGap = 14, kLabel = 16;

// A null surface means no page is open. An open page owns its surface and context until flush
// releases them.
struct Page {
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  double x = kGap, y = kGap, rowH = 0;
};

void checker(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  // The clip trims the last squares, which overhang when w or h is not a multiple of 8.
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  for (int j = 0; j * 8 < h; ++j)
    for (int i = 0; i * 8 < w; ++i) {
      const double v = ((i + j) % 2) ? 0.80 : 0.92;
      cairo_set_source_rgb(cr, v, v, v);
      cairo_rectangle(cr, x + i * 8, y + j * 8, 8, 8);
      cairo_fill(cr);
    }
  cairo_restore(cr);
}

// Small pictures are shown enlarged so their detail can be judged; large ones as they are.
double viewScale(int w, int h) {
  // The longer side decides: 40 is shown at 120, 120 at 240, 299 unchanged, and 300 at 165.
  const int m = std::max(w, h);
  if (m <= 40) return 3;
  if (m <= 120) return 2;
  if (m >= 300) return 0.55;
  return 1;
}

}  // namespace

void writeContactSheet(const Pictures& pictures, const std::string& dir) {
  std::filesystem::create_directories(dir);
  int pageNo = 0;
  Page page;
  auto flush = [&] {
    // With no open page this does nothing, so an extra flush neither writes an empty page nor uses
    // up a number.
    if (!page.surface) return;
    char name[64];
    std::snprintf(name, sizeof name, "/contact-%02d.png", ++pageNo);
    cairo_destroy(page.cr);
    writeImage(page.surface, dir + name);
    cairo_surface_destroy(page.surface);
    page = Page{};
  };
  auto place = [&](const std::string& label, cairo_surface_t* img, double scale) {
    const double w = cairo_image_surface_get_width(img) * scale;
    const double h = cairo_image_surface_get_height(img) * scale;
    // Wraps before the right margin is crossed: at x = 1300 a picture 500 wide would end at 1800,
    // past 1786, so it starts a new row.
    if (page.surface && page.x + w > kPageW - kGap) {
      page.x = kGap;
      page.y += page.rowH + kGap + kLabel;
      page.rowH = 0;
    }
    // Tested after the row wrap, which may have moved y down. The flush leaves no page open, so
    // the block below starts a fresh one. An image too big for an empty page is still drawn, cut
    // off at the page edge.
    if (page.surface && page.y + h + kLabel > kPageH - kGap) flush();
    if (!page.surface) {
      page.surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPageW, kPageH);
      page.cr = cairo_create(page.surface);
      cairo_set_source_rgb(page.cr, 0.35, 0.37, 0.42);
      cairo_paint(page.cr);
    }
    cairo_t* cr = page.cr;
    checker(cr, page.x, page.y, w, h);
    cairo_save(cr);
    cairo_translate(cr, page.x, page.y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, img, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);
    cairo_move_to(cr, page.x, page.y + h + 12);
    cairo_show_text(cr, label.c_str());
    // Small pictures take up at least 120 across, which leaves room for their labels.
    page.x += std::max(w, 120.0) + kGap;
    page.rowH = std::max(page.rowH, h);
  };

  for (const auto& p : pictures) {
    const tilly::AssetSpec* spec = nullptr;
    for (const auto& s : tilly::assetManifest())
      if (s.name == p.name) spec = &s;
    if (!spec) throw std::runtime_error("picture not in the asset manifest: " + p.name);
    const double px = tilly::isHighResName(p.name) ? 2 : 1;
    cairo_surface_t* img = renderPicture(p, spec->width, spec->height, px);
    // Dividing by px shows a high-resolution picture at the same size as its plain twin: with a
    // view scale of 2, the twin at px = 2 is placed at scale 1.
    place(p.name, img, viewScale(spec->width, spec->height) / px);
    cairo_surface_destroy(img);
  }
  // Whole screens last, at full size, so their layout can be judged.
  flush();
  for (const auto& screen : previewScreens()) {
    cairo_surface_t* view = renderScreen(screen, pictures);
    place("screen: " + screen.title + " (content area outlined)", view, 1.45);
    cairo_surface_destroy(view);
  }
  flush();
  cairo_surface_t* atlas = renderBalloonAtlasForView();
  place("balloonframes@2x.png (at half size)", atlas, 0.5);
  cairo_surface_destroy(atlas);
  flush();
}

}  // namespace artgen
