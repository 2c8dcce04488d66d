#include "game/shared/texts.hpp"
#include "game/coloringbook/board.hpp"

#include <cmath>
#include <string>

#include "engine/anim/timer.hpp"
#include "engine/core/log.hpp"
#include "engine/core/types.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch.hpp"
#include "engine/loop/engine.hpp"
#include "engine/platform/services.hpp"
#include "engine/render/renderer.hpp"
#include "game/coloringbook/fill.hpp"
#include "game/coloringbook/page_mirror.hpp"
#include "game/coloringbook/page_picture.hpp"
#include "game/coloringbook/page_record.hpp"
#include "game/coloringbook/page_thumbnail_record.hpp"
#include "game/coloringbook/press.hpp"
#include "game/coloringbook/saving.hpp"

namespace tilly::colouring {

namespace {
// How long after the last change the page's picture is kept: a child painting on pays
// for no read-back of the layer between strokes.
constexpr engine::Ms kPictureDelay = 1000;
}  // namespace

Board::Board(Game& game, engine::Group& view, engine::SliderLook look, std::function<void()> click)
    : game_(game), view_(view), look_(look), click_(std::move(click)) {
  auto& display = game.display();
  canvasLayer_ = display.newGroup(&view);
  strokes_ = display.newPaintLayer(&view);
  lineArt_ = display.newGroup(&view);
  barLayer_ = display.newGroup(&view);
  painter_ = std::make_unique<Painter>(strokes_);
  game_.undoSteps = 0;
}

// The game may already be gone when the engine's scenes go at the end of a run, so the
// count of steps is set to none where the board is made and where the book's view goes,
// never here.
Board::~Board() { cancel(); }

void Board::build() {
  auto& stage = game_.stage();

  // The visible screen and 2 units more, so no sliver of background shows at the edges.
  canvas_ = game_.display().newRect(canvasLayer_.get(), 0, 0, 1, 1);
  canvas_->anchorX = 0;
  canvas_->anchorY = 0;
  stage.pinCover(canvas_, 2);
  canvas_->setFillColour(255, 255, 255);

  tools_ = ToolBox{};
  history_ = History{};
  countSteps();
  controls_ = std::make_unique<ControlBar>(game_, *barLayer_, look_, tools_.slider,
                                           [this](int p) { slide(p); });
  slide_ = std::make_unique<BarSlide>(game_, barLayer_, controls_->fadedControls());

  auto& c = bar();
  onRelease(game_, *c.tab, [this] {
    click_();
    slide_->toggle();
  });
  for (Tool tool : {Tool::Pencil, Tool::Brush, Tool::Eraser, Tool::Bucket})
    onRelease(game_, c.toolButton(tool), [this, tool] { chooseTool(tool); });
  // Target 15 takes no touches: white is the eraser's, and a touch there paints.
  for (int i = 1; i <= kPickableColours; ++i)
    onRelease(game_, *c.colourTargets.at(static_cast<size_t>(i - 1)), [this, i] { pickColour(i); });
  onDimmedRelease(game_, *c.clearButton, [this] { askToClear(); });
  onRelease(game_, *c.undoButton, [this] { undo(); });
  showTools();
}

void Board::enablePainting() {
  if (!canvas_) return;
  canvas_->setTouchHandler([this](engine::DisplayObject& self, const engine::TouchEvent& ev) {
    if (ev.phase == engine::Phase::Began) game_.e.input().setFocus(self.shared_from_this());
    paintTouch(ev);
    return true;
  });
}

void Board::paintTouch(const engine::TouchEvent& ev) {
  if (replaying()) return;
  if (tools_.tool == Tool::Bucket) {
    // One fill where the finger lands; sliding on pours nothing more.
    if (ev.phase == engine::Phase::Began) pour({ev.x, ev.y});
    if (ev.phase == engine::Phase::Ended || ev.phase == engine::Phase::Cancelled)
      game_.e.input().releaseFocus();
    return;
  }
  const engine::Point p = strokes_->contentToLocal({ev.x, ev.y});
  switch (ev.phase) {
    case engine::Phase::Began:
      history_.adding(*strokes_);
      countSteps();
      painter_->began(p, tools_.width(), tools_.colourValue());
      break;
    case engine::Phase::Moved:
      // A finger that came down on something above the canvas paints nothing here.
      painter_->moved(p, tools_.width(), tools_.colourValue());
      break;
    case engine::Phase::Ended:
    case engine::Phase::Cancelled:
      if (painter_->stroking()) game_.e.input().releaseFocus();
      painter_->ended();
      keepPage();
      break;
  }
}

void Board::chooseTool(Tool tool) {
  click_();
  tools_.choose(tool);
  showTools();
}

void Board::pickColour(int index) {
  click_();
  tools_.pick(index);
  showPreview();
}

void Board::slide(int position) {
  if (tools_.slide(position)) bar().slider->setValue(tools_.slider);
  showPreview();
}

void Board::showTools() {
  auto& c = bar();
  for (Tool t : {Tool::Pencil, Tool::Brush, Tool::Eraser, Tool::Bucket})
    c.toolButton(t).alpha = t == tools_.tool ? 1.0f : 0.5f;
  c.slider->setValue(tools_.slider);
  c.slider->group()->alpha = tools_.sliderAlpha;
  showPreview();
}

void Board::showPreview() {
  auto& preview = *bar().sizePreview;
  const auto colour = tools_.colourValue();
  preview.setRadius(tools_.width() / 2);
  preview.setFillColour(colour.r, colour.g, colour.b, colour.a);
}

void Board::askToClear() {
  if (replaying()) return;
  game_.services().showAlert({texts::say(game_, texts::kWarningTitle),
                              texts::say(game_, texts::kClearQuestion),
                              {texts::say(game_, texts::kOk), texts::say(game_, texts::kCancel)},
                              lifetime_.guard([this](int button) {
                                if (button != 1) return;
                                // The bin can be taken back: the marks are kept, not copied.
                                history_.clear(*strokes_);
                                countSteps();
                                keepPage();
                              })});
}

void Board::pour(engine::Point p) {
  auto& stage = game_.stage();
  const float ox = stage.screenOriginX(), oy = stage.screenOriginY();
  const float w = stage.viewableContentWidth();
  // What the child sees, exactly as a save would write it: paint, line art and white.
  const auto picture = captureDrawing(game_, *this);
  if (!picture || picture->width <= 0 || w <= 0) return;
  const float scale = static_cast<float>(picture->width) / w;
  const int px = static_cast<int>(std::floor((p.x - ox) * scale));
  const int py = static_cast<int>(std::floor((p.y - oy) * scale));
  if (px < 0 || py < 0 || px >= picture->width || py >= picture->height) return;
  const engine::Colour colour = tools_.colourValue();
  // The same colour poured again would change nothing the child sees.
  const uint8_t* seed =
      &picture->rgba[(static_cast<size_t>(py) * static_cast<size_t>(picture->width) +
                      static_cast<size_t>(px)) *
                     4];
  if (seed[0] == colour.r && seed[1] == colour.g && seed[2] == colour.b) return;
  const auto spans = fillRegion(*picture, px, py);
  if (spans.empty()) return;
  history_.adding(*strokes_);
  countSteps();
  layFill(*strokes_, spans, scale, {ox, oy}, colour);
  keepPage();
}

void Board::undo() {
  // With nothing to take back the button does nothing at all, not even click.
  if (replaying() || !history_.undo(*strokes_)) return;
  countSteps();
  keepPage();
  click_();
}

void Board::setLineArt(int motif) {
  auto art = game_.display().newImage(
      lineArt_.get(), "coloringbook/images/colorimage" + std::to_string(motif) + ".png", 570, 360);
  art->x = game_.stage().contentWidth() / 2;
  art->y = game_.stage().contentHeight() / 2;
  // Dark outlines stay dark over any paint; white lets the paint show.
  art->blendMode = engine::BlendMode::Multiply;
}

namespace {
std::string pageName(int motif) { return motif > 0 ? "page" + std::to_string(motif) : "free"; }
}  // namespace

void Board::openPage(int motif) {
  page_ = pageName(motif);
  keptRecord_.reset();
  picturedCount_ = 0;
  std::shared_ptr<const std::string> opened;
  if (auto read = game_.services().readPage(page_))
    opened = std::make_shared<const std::string>(std::move(*read));
  // The worker reads the page's marks from the record it was opened from, so keeping it
  // hands over only what changes.
  mirror_ = std::make_shared<PageMirror>(opened);
  if (opened) {
    const std::string& record = *opened;
    auto kept = decodePage(record);
    if (!kept.problem.empty() && game_.pagesToldOf.insert(page_).second)
      engine::log::warn("the kept page " + page_ + " " + kept.problem);
    if (kept.problem.empty()) {
      keptRecord_ = std::make_shared<KeptRecord>();
      keptRecord_->hash = recordHash(record);
      keptRecord_->made = true;
    }
    const size_t count = kept.marks.size();
    strokes_->append(std::move(kept.marks));
    if (count > 0 && !(keptRecord_ && openFromPicture(record, count))) {
      // Drawn again from the marks, a frame's worth at a time, over the line art shown
      // at once: no frame waits for a million marks.
      replay_ = strokes_->marks();
      strokes_->clear();
      replayed_ = 0;
      replaySome();
      replayFrames_ = game_.e.onEnterFrame([this] { replaySome(); }, strokes_.get());
    }
  }
  if (!replaying()) mirror_->opened(*strokes_);
  keptCount_ = strokes_->size() + (replay_.size() - replayed_);
  keptStamp_ = strokes_->stampAt(strokes_->size());
}

bool Board::openFromPicture(const std::string& record, size_t marks) {
  const std::string name = pictureName(page_);
  auto tell = [&](const std::string& problem) {
    if (game_.pagesToldOf.insert(name).second)
      engine::log::warn("the kept picture of " + page_ + " " + problem +
                        "; the page is drawn again from its marks");
    return false;
  };
  auto* renderer = game_.e.renderer();
  if (!renderer) return false;
  auto bytes = game_.services().readPage(name);
  if (!bytes) return tell("is missing");
  auto picture = decodePicture(*bytes);
  if (!picture.pixels) return tell(picture.problem);
  auto& pixels = *picture.pixels;
  if (picture.record != recordHash(record) || pixels.count != marks)
    return tell("is older than its marks");
  if (pixels.width != renderer->pixelWidth() || pixels.height != renderer->pixelHeight())
    return tell("was made on a screen of another size");
  pixels.stamp = strokes_->stampAt(marks);
  if (!renderer->giveCachedLayer(strokes_->cacheKey(), pixels))
    return tell("was made by another renderer");
  picturedCount_ = marks;
  picturedStamp_ = pixels.stamp;
  return true;
}

void Board::replaySome() {
  if (!replaying()) return;
  const size_t end = std::min(replay_.size(), replayed_ + kReplayMarksPerFrame);
  strokes_->append(
      std::vector<engine::StrokeMark>(replay_.begin() + static_cast<std::ptrdiff_t>(replayed_),
                                      replay_.begin() + static_cast<std::ptrdiff_t>(end)));
  replayed_ = end;
  if (replaying()) return;
  replay_ = {};
  replayed_ = 0;
  replayFrames_.cancel();
  // The page is as it was kept; its picture, kept once a frame has drawn it, opens it at
  // once next time.
  mirror_->opened(*strokes_);
  keptCount_ = strokes_->size();
  keptStamp_ = strokes_->stampAt(keptCount_);
  pictureTimer_.cancel();
  pictureTimer_ = game_.e.timers().after(kPictureDelay, lifetime_.guard([this] { keepPicture(); }));
}

void Board::keepPage() {
  if (page_.empty() || replaying()) return;
  const size_t count = strokes_->size();
  if (count == keptCount_ && strokes_->holds(count, keptStamp_)) return;
  keptCount_ = count;
  keptStamp_ = strokes_->stampAt(count);
  // What changed since the last keep is all the game thread hands over; the record is
  // made and written by the services' worker, which then tells its hash to the picture
  // that shows it.
  auto kept = std::make_shared<KeptRecord>();
  keptRecord_ = kept;
  const uint64_t handed = mirror_->hand(*strokes_);
  game_.services().keepPage(page_,
                            [mirror = mirror_, handed, kept]() -> std::optional<std::string> {
                              auto record = mirror->record(handed);
                              if (!record) return std::nullopt;
                              kept->hash = recordHash(*record);
                              kept->made = true;
                              return record;
                            });
  // A blank page has no picture to keep; its button shows the motif again.
  if (count == 0)
    game_.services().keepPage(thumbnailName(page_), [] { return encodeThumbnail({}); });
  pictureTimer_.cancel();
  pictureTimer_ = game_.e.timers().after(kPictureDelay, lifetime_.guard([this] { keepPicture(); }));
}

void Board::leavePage() {
  keepPage();
  pictureTimer_.cancel();
  keepPicture();
}

void Board::keepPicture() {
  if (page_.empty() || replaying() || !keptRecord_) return;
  const size_t count = strokes_->size();
  if (count == 0 || count != keptCount_ || !strokes_->holds(count, keptStamp_)) return;
  if (count == picturedCount_ && strokes_->holds(count, picturedStamp_)) return;
  auto* renderer = game_.e.renderer();
  if (!renderer) return;
  // Only a picture that a frame has drawn up to the newest mark shows the record.
  auto pixels = renderer->readCachedLayer(strokes_->cacheKey());
  if (!pixels || pixels->count != count || pixels->stamp != keptStamp_) return;
  picturedCount_ = count;
  picturedStamp_ = keptStamp_;
  auto& stage = game_.stage();
  const float scale = stage.scale();
  const PixelBox content{-stage.screenOriginX() * scale, -stage.screenOriginY() * scale,
                         stage.contentWidth() * scale, stage.contentHeight() * scale};
  auto shared = std::make_shared<const engine::LayerPixels>(std::move(*pixels));
  // A newer record may take the place of the one these show before it is written: then
  // they are not written either.
  game_.services().keepPage(pictureName(page_),
                            [shared, kept = keptRecord_]() -> std::optional<std::string> {
                              if (!kept->made) return std::nullopt;
                              return encodePicture(*shared, kept->hash);
                            });
  game_.services().keepPage(
      thumbnailName(page_), [shared, content, kept = keptRecord_]() -> std::optional<std::string> {
        if (!kept->made) return std::nullopt;
        return encodeThumbnail(shrinkLayer(*shared, content, kThumbnailWidth, kThumbnailHeight));
      });
}

void Board::restoreLayers() {
  const auto& layers = view_.children();
  size_t above = 0;
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i] == canvasLayer_) above = i + 1;
  view_.insert(above, strokes_);
  view_.insert(above + 1, lineArt_);
}

void Board::cancel() {
  if (slide_) slide_->cancel();
}

}  // namespace tilly::colouring
