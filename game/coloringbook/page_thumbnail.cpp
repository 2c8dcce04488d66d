#include "game/coloringbook/page_thumbnail.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/anim/timer.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/loop/engine.hpp"
#include "engine/platform/services.hpp"
#include "engine/render/textures.hpp"
#include "game/coloringbook/page_record.hpp"
#include "game/coloringbook/page_thumbnail_record.hpp"

namespace tilly::colouring {

namespace {
// The button's frame, left showing around the picture; content units.
constexpr float kFrame = 4;
// The line art is 570 x 360, centred on the 480 x 320 content area the picture shows.
constexpr float kArtWidth = 570, kArtHeight = 360;
}  // namespace

void MarksLaidLater::add(const std::shared_ptr<engine::PaintLayer>& layer,
                         std::vector<engine::StrokeMark> marks) {
  if (!marks.empty()) waiting_.push_back({layer, std::move(marks), 0});
}

bool MarksLaidLater::laySome(size_t most) {
  while (most > 0 && !waiting_.empty()) {
    auto& w = waiting_.front();
    const size_t end = std::min(w.marks.size(), w.laid + most);
    if (auto layer = w.layer.lock())
      layer->append({w.marks.begin() + static_cast<std::ptrdiff_t>(w.laid),
                     w.marks.begin() + static_cast<std::ptrdiff_t>(end)});
    most -= end - w.laid;
    w.laid = end;
    if (w.laid == w.marks.size()) waiting_.pop_front();
  }
  return !waiting_.empty();
}

std::shared_ptr<engine::Group> showKeptPage(Game& game, engine::Group& layer,
                                            const engine::Image& button, int motif, int order,
                                            MarksLaidLater& later) {
  const std::string page = "page" + std::to_string(motif);
  // The small picture kept with the page; a page kept before there were any is drawn
  // small from its marks.
  std::optional<engine::Pixels> small;
  std::vector<engine::StrokeMark> marks;
  if (auto kept = game.services().readPage(thumbnailName(page))) {
    small = decodeThumbnail(*kept);
    if (small && small->rgba.empty()) return nullptr;  // a blank page
  }
  if (!small) {
    auto record = game.services().readPage(page);
    if (!record) return nullptr;
    // A record at fault is told of when its page is opened, not here.
    marks = decodePage(*record).marks;
    if (marks.empty()) return nullptr;
  }

  auto& d = game.display();
  const float cw = game.stage().contentWidth(), ch = game.stage().contentHeight();
  const float innerW = button.width() - 2 * kFrame, innerH = button.height() - 2 * kFrame;
  const float scale = std::min(innerW / cw, innerH / ch);

  auto thumb = d.newGroup(&layer);
  thumb->x = button.x;
  thumb->y = button.y + button.height() / 2;
  auto paper = d.newRect(thumb.get(), 0, 0, innerW, innerH);
  paper->setFillColour(255, 255, 255);

  // The page in its own coordinates, shrunk: the content area's centre on the button's.
  auto picture = d.newGroup(thumb.get());
  picture->xScale = picture->yScale = scale;
  picture->x = -cw / 2 * scale;
  picture->y = -ch / 2 * scale;
  if (small) {
    auto paint = d.newImage(picture.get(),
                            std::make_shared<const engine::Pixels>(std::move(*small)), cw, ch);
    paint->x = cw / 2;
    paint->y = ch / 2;
  } else {
    // Paint past the content area (the strips of a wide screen) would spill over the frame.
    std::erase_if(marks, [&](const engine::StrokeMark& m) {
      const float x1 = m.x + m.dx, y1 = m.y + m.dy;
      return std::min(m.x, x1) < 0 || std::max(m.x, x1) > cw || std::min(m.y, y1) < 0 ||
             std::max(m.y, y1) > ch;
    });
    later.add(d.newPaintLayer(picture.get()), std::move(marks));
  }
  // The line art comes a frame after the page before's: each is a large picture to
  // decode, and twelve at once would hold the menu's first frame for a tenth of a second.
  game.e.frameCalls().after(
      static_cast<double>(order + 1) / 60,
      [&game, motif, cw, ch, weak = std::weak_ptr<engine::Group>(picture)] {
        auto picture = weak.lock();
        if (!picture) return;
        auto& d = game.display();
        auto art =
            d.newImage(picture.get(),
                       "coloringbook/images/colorimage" + std::to_string(motif) + ".png", cw, ch);
        art->x = cw / 2;
        art->y = ch / 2;
        art->blendMode = engine::BlendMode::Multiply;
        // Only the part of the line art over the content area, as the page shows it.
        if (const auto& t = art->texture()) {
          const float px = static_cast<float>(t->pixelWidth) / kArtWidth;
          const float py = static_cast<float>(t->pixelHeight) / kArtHeight;
          art->region = {static_cast<int>((kArtWidth - cw) / 2 * px),
                         static_cast<int>((kArtHeight - ch) / 2 * py), static_cast<int>(cw * px),
                         static_cast<int>(ch * py)};
        }
      });
  thumb->setField("name", std::string("keptpage"));
  thumb->setField("id", static_cast<double>(motif));
  return thumb;
}

}  // namespace tilly::colouring
