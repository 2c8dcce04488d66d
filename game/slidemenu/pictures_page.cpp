#include "game/slidemenu/pictures_page.hpp"

#include <algorithm>

#include "engine/audio/audio.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch.hpp"
#include "engine/loop/engine.hpp"
#include "engine/platform/services.hpp"

namespace tilly {
namespace {

using engine::Phase;

constexpr float kThumb = 48;  // a picture in a row
constexpr int kMostPhotos = 6, kMostDrawings = 7;
constexpr int kPages = 12;  // the colouring book's pages
constexpr engine::Colour kText{70, 56, 96, 255};

bool released(const engine::TouchEvent& ev) {
  return ev.phase == Phase::Ended || ev.phase == Phase::Cancelled;
}

}  // namespace

PicturesPage::PicturesPage(Game& game, engine::Group& view, engine::Sound click,
                           std::function<void(bool)> closed)
    : game_(game), view_(view), click_(click), closed_(std::move(closed)) {}

PicturesPage::~PicturesPage() {
  lifetime_.close();
  settling_.cancel();
  clearRows();
  for (auto& o : fixed_) Game::remove(o);
  if (backdrop_) backdrop_->clearTouchHandler();
  Game::remove(backdrop_);
}

// A button that acts when a touch that began on it ends on it.
engine::ObjectRef PicturesPage::control(const std::string& image, float size, float x, float y,
                                        const std::string& name, std::function<void()> action) {
  auto button = game_.display().newImage(&view_, image, size, size);
  button->x = x;
  button->y = y;
  button->setField("name", name);
  std::weak_ptr<engine::DisplayObject> weak = button;
  button->setTouchHandler([this, weak, action = std::move(action)](engine::DisplayObject&,
                                                                   const engine::TouchEvent& ev) {
    auto self = weak.lock();
    if (!self) return true;
    auto& input = game_.e.input();
    if (ev.phase == Phase::Began) {
      input.setFocus(self);
    } else if (released(ev) && input.focus() == self) {
      input.releaseFocus();
      if (ev.phase == Phase::Ended && self->takesTouchAt({ev.x, ev.y})) {
        game_.e.audio().play(click_);
        action();
      }
    }
    return true;
  });
  return button;
}

void PicturesPage::open() {
  if (backdrop_) return;
  lifetime_.reopen();
  changed_ = false;
  auto& d = game_.display();
  const auto& stage = game_.stage();
  // A plain sheet over the whole visible screen: the page is words and pictures.
  const float ox = stage.screenOriginX(), oy = stage.screenOriginY();
  auto sheet =
      d.newRect(&view_, ox, oy, stage.contentWidth() - 2 * ox, stage.contentHeight() - 2 * oy);
  sheet->anchorX = sheet->anchorY = 0;
  sheet->x = ox;
  sheet->y = oy;
  sheet->setFillColour(255, 246, 222);
  backdrop_ = sheet;
  backdrop_->setField("name", std::string("pictures"));
  backdrop_->setTouchHandler(
      [](engine::DisplayObject&, const engine::TouchEvent&) { return true; });

  auto title = d.newText(&view_, "Photos for puzzles", 16, kText, 0, true);
  title->x = 190;
  title->y = 26;
  fixed_.push_back(title);
  auto printTitle = d.newText(&view_, "Pages to print", 16, kText, 0, true);
  printTitle->x = 190;
  printTitle->y = 160;
  fixed_.push_back(printTitle);
  fixed_.push_back(control("closebutton.png", 60, 440, 36, "picturesclose", [this] { close(); }));
  fixed_.push_back(control("addphoto.png", 56, 44, 86, "addphoto", [this] { addPhoto(); }));
  // Where photos may be put by hand, for a desktop without a file chooser.
  const std::string folder = game_.services().platform().photosFolder();
  if (!folder.empty()) {
    auto hint =
        d.newText(&view_, "Photos put in " + folder + " become puzzles too.", 9, kText, 420);
    hint->x = 240;
    hint->y = 134;
    fixed_.push_back(hint);
  }
  layOut();

  // The worker's answers are taken at the start of each frame while the page is open; a
  // scripted run waits for them, so it hears of a photo at the same frame every time.
  const bool wait = game_.services().platform().waitsForSaves();
  settling_ = game_.e.onEnterFrame(
      lifetime_.guard([this, wait] { game_.ownPictures().settle(wait); }), backdrop_.get());
}

void PicturesPage::clearRows() {
  for (auto& o : rows_) {
    o->clearTouchHandler();
    Game::remove(o);
  }
  rows_.clear();
}

// The rows: the photos added, each with its cross; the blank pages and the drawings to
// print, each itself a print button (a drawing the game keeps has its cross too).
void PicturesPage::layOut() {
  clearRows();
  auto& d = game_.display();
  int photos = 0, drawings = 0;
  for (const auto& own : game_.ownPictures().list()) {
    if (own.photo && photos < kMostPhotos) {
      const float x = 110 + 58 * static_cast<float>(photos++);
      auto thumb = d.newImage(&view_, own.picture, kThumb, kThumb);
      thumb->x = x;
      thumb->y = 86;
      thumb->setField("id", own.id);
      rows_.push_back(thumb);
      addCross(own.id, "removephoto", x, 86);
    } else if (!own.photo && drawings < kMostDrawings) {
      const float x = 50 + 58 * static_cast<float>(drawings++);
      auto thumb = control(own.picture, kThumb, x, 270, "print",
                           [this, id = own.id] { print(id, "drawing"); });
      thumb->setField("id", own.id);
      rows_.push_back(thumb);
      // Where the game keeps the drawing itself (the browser), it is taken away here; on
      // the desktop it goes with its file in the pictures folder.
      if (game_.services().platform().ownsSavedPictures())
        addCross(own.id, "removedrawing", x, 270);
    }
  }
  for (int n = 1; n <= kPages; ++n) {
    const float x = 38 + 37 * static_cast<float>(n - 1);
    auto page = control("coloringbook/images/motiveBtn" + std::to_string(n) + ".png", 34, x, 204,
                        "print", [this, n] { print(std::to_string(n), "page"); });
    page->setField("page", static_cast<double>(n));
    rows_.push_back(page);
  }
}

// The cross at the top right of the thumb at (x, y) that takes its picture away.
void PicturesPage::addCross(const std::string& id, const std::string& name, float x, float y) {
  auto cross = control("removephoto.png", 24, x + kThumb / 2 - 4, y - kThumb / 2 + 4, name,
                       [this, id, photo = name == "removephoto"] {
                         auto& own = game_.ownPictures();
                         if (photo ? own.removePhoto(id) : own.removeDrawing(id)) changed_ = true;
                         layOut();
                       });
  cross->setField("id", id);
  rows_.push_back(cross);
}

void PicturesPage::tell(const std::string& message) {
  game_.services().showAlert({"Photos", message, {"OK"}, {}});
}

void PicturesPage::addPhoto() {
  auto& own = game_.ownPictures();
  auto done = lifetime_.guard([this](bool ok, const std::string& why) {
    if (ok) {
      changed_ = true;
      layOut();
      tell("The photo is a puzzle now. You find it in the menu after the pictures.");
    } else {
      tell(why);
    }
  });
  auto picked = [&own, done](std::vector<std::string> paths) {
    for (const auto& path : paths) own.addPhoto(path, done);
  };
  if (!game_.services().platform().choosePhotos(picked)) {
    const std::string folder = game_.services().platform().photosFolder();
    tell(folder.empty() ? "This device has no way to pick a photo."
                        : "There is no file chooser here. Put photos in " + folder +
                              " and they become puzzles the next time the menu shows.");
  }
}

void PicturesPage::print(const std::string& source, const std::string& kind) {
  game_.ownPictures().printPage(kind, source,
                                lifetime_.guard([this](bool ok, const std::string& file) {
                                  if (!ok || !game_.services().printPicture(file))
                                    tell("The page could not be handed on to print.");
                                }));
}

void PicturesPage::close() {
  if (!backdrop_) return;
  lifetime_.close();
  settling_.cancel();
  clearRows();
  for (auto& o : fixed_) {
    o->clearTouchHandler();
    Game::remove(o);
  }
  fixed_.clear();
  backdrop_->clearTouchHandler();
  Game::remove(backdrop_);
  backdrop_.reset();
  if (closed_) closed_(changed_);
}

}  // namespace tilly
