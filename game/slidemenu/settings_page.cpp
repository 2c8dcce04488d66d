/*
 * Builds the grown-ups' settings from a fixed table, whose rows carry the functions that read and
 * change each value in the game. open() lays out the backdrop, the card, the rows, the pictures
 * link and the close button. A touch on a row's control runs the row's change, redraws the control
 * from the game's new value and then reports through `changed_`. The rows' and the link's objects
 * live in `objects_`, the other three in members of their own, and close() has to clear both.
 */
#include "game/slidemenu/settings_page.hpp"

#include <array>

#include "engine/audio/audio.hpp"
#include "engine/display/display.hpp"
#include "engine/display/object.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch.hpp"
#include "engine/loop/engine.hpp"
#include "engine/platform/services.hpp"
#include "game/shared/choices.hpp"
#include "game/shared/sound_setting.hpp"
#include "game/shared/texts.hpp"

namespace tilly {

// A row of the page: the choice is a switch (on or off) or the piece count (4, 9, 16).
struct SettingsPage::Row {
  // Copied to the control's `key` field. The changes that call keepSetting or keepSwitch spell the
  // same word themselves.
  const char* key;
  const char* picture;  // beside the label; the piece count's control is its own picture
  const TextTable* label;
  // Null marks the piece count: makeRow() and show() then work with three looks instead of two.
  bool (*on)(Game&);    // a switch's state
  void (*flip)(Game&);  // a switch's change, kept
};

namespace {

using engine::Phase;

constexpr float kCardX = 220, kCardY = 160, kCardW = 380, kCardH = 300;
// The first row's centre is 160 - 150 + 4 + 29 = 43; at 58 a row the fifth is centred on 275 and
// ends at 304, inside the card's lower edge at 310.
constexpr float kRowHeight = 58, kFirstRowY = kCardY - kCardH / 2 + 4 + kRowHeight / 2;
constexpr float kPictureX = 64, kPictureSize = 44;
constexpr float kLabelX = 190, kLabelWidth = 180, kLabelSize = 13;
constexpr float kControlX = 345, kSwitchW = 96, kSwitchH = 50, kPiecesW = 62, kPiecesH = 56;
constexpr float kCloseX = 446, kCloseY = 40, kCloseW = 64, kCloseH = 62;
// The way to the pictures page, below the close button beside the card, and the photos
// folder's name under it.
constexpr float kPicturesX = 446, kPicturesY = 130, kPicturesSize = 56;
constexpr float kFolderY = 222, kFolderWidth = 68, kFolderSize = 8;
// The order is shared with the pictures piecebutton1 to piecebutton3: show() matches look i with
// count i.
constexpr std::array<int, 3> kCounts = {4, 9, 16};

void keepSwitch(Game& game, const char* key, bool on) { keepSetting(game, key, on ? "on" : "off"); }

const std::array<SettingsPage::Row, 5>& rows() {
  // Built at the first call and kept until the program ends, so the touch handlers can hold plain
  // pointers to its rows.
  static const std::array<SettingsPage::Row, 5> table = {{
      {"rotation", "piecerotbutton.png", &texts::kSettingRotation,
       [](Game& g) { return g.parents.rotation; },
       [](Game& g) {
         g.parents.rotation = !g.parents.rotation;
         keepSwitch(g, "rotation", g.parents.rotation);
       }},
      {"pieces", nullptr, &texts::kSettingPieces, nullptr,
       [](Game& g) {
         size_t i = 0;
         while (i < kCounts.size() && kCounts[i] != g.parents.pieces) ++i;
         // From 16, i is 2 and the next index 0, so 4 follows. A count not in the list leaves i at
         // 3, and 4 % 3 = 1 picks 9, as if it had been 4.
         g.parents.pieces = kCounts[(i + 1) % kCounts.size()];
         keepSetting(g, "pieces", std::to_string(g.parents.pieces));
       }},
      {"rateprompt", "logo-vote.png", &texts::kSettingRatePrompt,
       [](Game& g) { return g.parents.ratePrompt; },
       [](Game& g) {
         g.parents.ratePrompt = !g.parents.ratePrompt;
         keepSwitch(g, "rateprompt", g.parents.ratePrompt);
       }},
      {"promotion", "werbung/werbeimg.png", &texts::kSettingPromotion,
       [](Game& g) { return g.parents.promotion; },
       [](Game& g) {
         g.parents.promotion = !g.parents.promotion;
         keepSwitch(g, "promotion", g.parents.promotion);
       }},
      {"sound", "soundswitch.png", &texts::kSettingSound, [](Game& g) { return soundOn(g); },
       [](Game& g) { setSound(g, !soundOn(g)); }},
  }};
  return table;
}

bool released(const engine::TouchEvent& ev) {
  return ev.phase == Phase::Ended || ev.phase == Phase::Cancelled;
}

}  // namespace

SettingsPage::SettingsPage(Game& game, engine::Group* view, engine::Sound click,
                           std::function<void()> changed, std::function<void()> pictures)
    : game_(game),
      view_(view),
      click_(std::move(click)),
      changed_(std::move(changed)),
      pictures_(std::move(pictures)) {}

// The game may be gone already when the menu's module is torn down: only what is ours.
SettingsPage::~SettingsPage() {
  // These handlers hold `this`, and an object may outlive the page in its view; a later touch must
  // not call into a page that has gone.
  for (auto& object : objects_) object->clearTouchHandler();
  for (const auto& object : {backdrop_, closeButton_})
    if (object) object->clearTouchHandler();
}

void SettingsPage::open() {
  // A second build would put a new set over the first and lose the references to the old backdrop,
  // card and close button.
  if (isOpen()) return;
  auto& display = game_.display();
  auto& stage = game_.stage();
  // The page covers the info screen whole and swallows every touch that misses a control.
  backdrop_ = display.newImage(view_, "infoscreen.png", 570, 360);
  static_cast<engine::Image&>(*backdrop_).pastEdge = engine::Image::PastEdge::Stretch;
  backdrop_->x = stage.contentWidth() / 2;
  backdrop_->y = stage.contentHeight() / 2;
  backdrop_->setField("name", std::string("settings"));
  backdrop_->setTouchHandler(
      [](engine::DisplayObject&, const engine::TouchEvent&) { return true; });
  card_ = display.newImage(view_, "settingscard.png", kCardW, kCardH);
  card_->x = kCardX;
  card_->y = kCardY;
  float y = kFirstRowY;
  for (const auto& row : rows()) {
    makeRow(row, y);
    y += kRowHeight;
  }
  makePicturesLink();
  closeButton_ = display.newImage(view_, "closebutton.png", kCloseW, kCloseH);
  closeButton_->x = kCloseX;
  closeButton_->y = kCloseY;
  closeButton_->setField("name", std::string("settingsclose"));
  closeButton_->setTouchHandler(
      [this](engine::DisplayObject&, const engine::TouchEvent& ev) { return onClose(ev); });
}

void SettingsPage::makePicturesLink() {
  auto& display = game_.display();
  auto link = display.newImage(view_, "picturesbutton.png", kPicturesSize, kPicturesSize);
  link->x = kPicturesX;
  link->y = kPicturesY;
  link->setField("name", std::string("picturesbutton"));
  // The handler is stored in the link itself; a strong reference inside it would be a cycle that
  // keeps the link alive.
  std::weak_ptr<engine::DisplayObject> weak = link;
  link->setTouchHandler([this, weak](engine::DisplayObject&, const engine::TouchEvent& ev) {
    auto self = weak.lock();
    if (!self) return true;
    if (ev.phase == Phase::Began) {
      // With the focus the link also hears of a release that happens off it, and can give the
      // focus back.
      game_.e.input().setFocus(self);
    } else if (released(ev) && game_.e.input().focus() == self) {
      game_.e.input().releaseFocus();
      // A finger that slid off before lifting opens nothing, and a cancelled touch only gives up
      // the focus.
      if (ev.phase == Phase::Ended && self->containsContentPoint({ev.x, ev.y})) {
        game_.e.audio().play(click_);
        if (pictures_) pictures_();
      }
    }
    return true;
  });
  objects_.push_back(link);
  // A desktop reads a folder of photos too (the only way where it has no file chooser).
  const std::string folder = game_.services().platform().photosFolder();
  // With no photos folder the link stands alone, without the note.
  if (folder.empty()) return;
  // A path has no spaces: the line breaker cuts it between letters where it must.
  auto note = display.newText(view_, "Photos put in " + folder + " become puzzles.", kFolderSize,
                              engine::Colour{40, 52, 72, 255}, kFolderWidth);
  note->x = kPicturesX;
  note->y = kFolderY;
  note->setField("name", std::string("photosfolder"));
  // The bare path, apart from the sentence and its line breaks.
  note->setField("folder", folder);
  objects_.push_back(note);
}

void SettingsPage::makeRow(const Row& row, float y) {
  auto& display = game_.display();
  if (row.picture) {
    auto picture = display.newImage(view_, row.picture, kPictureSize, kPictureSize);
    picture->x = kPictureX;
    picture->y = y;
    objects_.push_back(picture);
  }
  auto label = display.newText(view_, texts::say(game_, *row.label), kLabelSize,
                               engine::Colour{40, 52, 72, 255}, kLabelWidth);
  label->x = kLabelX;
  label->y = y;
  objects_.push_back(label);

  // The control is a group of its looks, only the one that is true shown; the group takes
  // the touches of all of them.
  auto control = display.newGroup(view_);
  control->x = kControlX;
  control->y = y;
  control->setField("name", std::string("setting"));
  control->setField("key", std::string(row.key));
  // The order of the children is what show() relies on: the on look first and the off look second,
  // or the looks for 4, 9 and 16.
  if (row.on) {
    display.newImage(control.get(), "settingon.png", kSwitchW, kSwitchH);
    display.newImage(control.get(), "settingoff.png", kSwitchW, kSwitchH);
  } else {
    for (int i = 1; i <= 3; ++i)
      display.newImage(control.get(), "piecebutton" + std::to_string(i) + ".png", kPiecesW,
                       kPiecesH);
  }
  // Needed before the first frame: until show() has chosen, all the looks lie visible on one
  // another.
  show(row, *control);
  engine::ObjectRef ref = control;
  // Taken from the reference to the table's row, which outlasts the control; a pointer to a local
  // copy would dangle once makeRow() returns.
  const Row* which = &row;
  std::weak_ptr<engine::DisplayObject> weak = ref;
  control->setTouchHandler(
      [this, which, weak](engine::DisplayObject&, const engine::TouchEvent& ev) {
        auto self = weak.lock();
        return self ? onControl(*which, self, ev) : true;
      });
  objects_.push_back(ref);
}

// Reads the value from the game each time instead of toggling the looks, so it has to run after a
// change. The `on` and `value` fields mirror what is shown. The piece count must be one of
// `kCounts` for a look to be visible.
void SettingsPage::show(const Row& row, engine::DisplayObject& control) {
  auto& looks = static_cast<engine::Group&>(control).children();
  if (row.on) {
    const bool on = row.on(game_);
    looks[0]->isVisible = on;
    looks[1]->isVisible = !on;
    control.setField("on", on);
  } else {
    for (size_t i = 0; i < looks.size(); ++i)
      looks[i]->isVisible = kCounts[i] == game_.parents.pieces;
    control.setField("value", static_cast<double>(game_.parents.pieces));
  }
}

bool SettingsPage::onControl(const Row& row, const engine::ObjectRef& control,
                             const engine::TouchEvent& ev) {
  if (ev.phase == Phase::Began) {
    game_.e.input().setFocus(control);
    // Remembers that the touch began on this control; a release without that mark changes nothing,
    // though the touch still counts as handled.
    control->setField("isFocus", true);
  } else if (released(ev) && control->getBool("isFocus")) {
    game_.e.input().releaseFocus();
    control->setField("isFocus", false);
    // The change comes first because show(), the click and `changed_` all depend on the new value.
    row.flip(game_);
    show(row, *control);
    game_.e.audio().play(click_);  // after the change: the sound switch is heard coming on
    if (changed_) changed_();
  }
  return true;
}

bool SettingsPage::onClose(const engine::TouchEvent& ev) {
  if (ev.phase == Phase::Began) {
    game_.e.input().setFocus(closeButton_);
    closeButton_->setField("isFocus", true);
  } else if (released(ev) && closeButton_->getBool("isFocus")) {
    game_.e.input().releaseFocus();
    game_.e.audio().play(click_);
    // Comes last: close() empties `closeButton_`, so nothing after it here may use the button.
    close();
  }
  return true;
}

void SettingsPage::close() {
  for (auto& object : objects_) {
    // The handler goes before the object does, since it holds `this` and others may still have a
    // reference to the object.
    object->clearTouchHandler();
    Game::remove(object);
  }
  objects_.clear();
  // Pointers to the members, not copies as in the destructor, so that reset() empties the members
  // themselves and the next open() starts afresh.
  for (auto* object : {&backdrop_, &card_, &closeButton_}) {
    if (*object) (*object)->clearTouchHandler();
    Game::remove(*object);
    object->reset();
  }
}

}  // namespace tilly
