/*
 * Runs the parents' area as a chain of screens in the menu's view: the info button leads to a
 * promotion card or straight to the info screen, whose controls lead out of the game, to further
 * pages or back to the menu. Touch handlers drive each step, and askParent() stands before links,
 * mail and settings. Tween and timer callbacks go through guarded(), and the main fades are filed
 * by name in the game's stashes. Closing only starts the fades; the objects go when the backdrop's
 * fade completes or when the menu is destroyed.
 */
#include "game/slidemenu/infoscreen.hpp"
#include "game/shared/backdrop_picture.hpp"

#include "game/shared/screen_shield.hpp"

#include <array>
#include <cstdio>

#include "engine/anim/easing.hpp"
#include "engine/anim/timer.hpp"
#include "engine/anim/tween.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/asset_files.hpp"
#include "engine/core/log.hpp"
#include "engine/core/types.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch.hpp"
#include "engine/loop/engine.hpp"
#include "engine/platform/platform.hpp"
#include "engine/platform/services.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/parentgate/parentgate.hpp"
#include "game/settings.hpp"
#include "game/shared/sound_setting.hpp"
#include "game/shared/texts.hpp"

namespace tilly {

// One control of the info screen: what it shows, where, and what its release does.
// Most are links to a page, shown as an 86-unit picture that pops in.
struct InfoScreen::Icon {
  enum class Action { Link, TellAFriend, Close };
  // Serves as the object's name and as the key in icons_ and rotationTimer_, so it has to be
  // unique in the table.
  const char* field;
  const char* image;
  float width = 86, height = 86;
  float x, y;
  bool popIn = true;  // pops in and wobbles; the other two are shown at once at full size
  Action action = Action::Link;
  // A view, not a copy: the text it points at has to outlive the table, which lasts for the whole
  // run.
  std::string_view address = {};
  // A string rather than a view, because promoted() builds some of these at run time.
  std::string event = {};
  // Key in transitionStash for this icon's fade in close(). Two rows sharing a key would leave
  // just the later tween's handle there.
  const char* closeKey;
};

namespace {

using Action = InfoScreen::Icon::Action;
using engine::Ease;
using engine::Phase;

// A link icon rests at 86 * 0.8 = 68.8 units. popIn() derives its other two scales from this
// value: 0.9 for the swell and 0.6 for the squash.
constexpr float kIconScale = 0.8f;  // iconscale: where the icons come to rest
// The sound switch: in the free corner below tell-a-friend, beside the vote icon.
constexpr float kSoundX = 414, kSoundY = 260, kSoundSize = 60;
// The cogwheel to the settings page: in the row of stars at the top, clear of every icon.
constexpr float kSettingsX = 118, kSettingsY = 36, kSettingsSize = 52;

// `n` counts from 0, so icon_game1 takes title 0; at() throws for an index past the last title
// instead of reading beyond it.
std::string promoted(size_t n) {
  return "Clicked for " + std::string(settings::kPromotedTitles.at(n)) + " (TradeDoublerLink)";
}

// In the order they are made, above the backdrop.
const std::array<InfoScreen::Icon, 14>& iconTable() {
  using namespace settings;
  // Built once, on the first call, and kept for the rest of the run. The icons' touch handlers and
  // gate callbacks hold pointers and references to these rows, so the table must not become a
  // temporary.
  static const std::array<InfoScreen::Icon, 14> table = {{
      {.field = "icon_twitter",
       .image = "logo-twitter.png",
       .x = 164,
       .y = 256,
       .address = kMicroblogPage,
       .event = "Open Twitter",
       .closeKey = "close2"},
      {.field = "icon_facebook",
       .image = "logo-facebook.png",
       .x = 244,
       .y = 256,
       .address = kSocialPage,
       .event = "Open Facebook",
       .closeKey = "close1"},
      {.field = "icon_vote",
       .image = "logo-vote.png",
       .x = 324,
       .y = 256,
       .address = kReviewPage,
       .event = "Clicked Open Vote (NEW TradeDoublerLink)",
       .closeKey = "close4"},
      {.field = "icon_website",
       .image = "logo-rss.png",
       .x = 84,
       .y = 256,
       .address = kWebsite,
       .event = "Open Website",
       .closeKey = "close3"},
      {.field = "icon_game1",
       .image = "puzzlelinkicon02.png",
       .x = 118,
       .y = 113,
       .address = kDeveloperPage,
       .event = promoted(0),
       .closeKey = "close5"},
      {.field = "icon_game2",
       .image = "puzzlelinkicon05.png",
       .x = 198,
       .y = 113,
       .address = kDeveloperPage,
       .event = promoted(1),
       .closeKey = "close6"},
      {.field = "icon_game3",
       .image = "puzzlelinkicon03.png",
       .x = 278,
       .y = 113,
       .address = kDeveloperPage,
       .event = promoted(2),
       .closeKey = "close6b"},
      {.field = "icon_game4",
       .image = "puzzlelinkicon04.png",
       .x = 358,
       .y = 113,
       .address = kDeveloperPage,
       .event = promoted(3),
       .closeKey = "close6c"},
      {.field = "icon_game5",
       .image = "puzzlelinkicon06.png",
       .x = 294,
       .y = 185,
       .address = kDeveloperPage,
       .event = promoted(4),
       .closeKey = "close6d"},
      {.field = "icon_game6",
       .image = "puzzlelinkicon01.png",
       .x = 224,
       .y = 185,
       .address = kDeveloperPage,
       .event = promoted(5),
       .closeKey = "close6e"},
      {.field = "icon_game7",
       .image = "puzzlelinkicon07.png",
       .x = 154,
       .y = 185,
       .address = kDeveloperPage,
       .event = promoted(6),
       .closeKey = "close7e"},
      {.field = "icon_moregames",
       .image = "puzzlelinkicon08.png",
       .x = 77,
       .y = 182,
       .address = kDeveloperPage,
       .event = "Clicked for MORE GAMES button!",
       .closeKey = "closemoregames"},
      {.field = "icon_tellfriend",
       .image = "tellafriend.png",
       .width = 64,
       .height = 64,
       .x = 390,
       .y = 190,
       .popIn = false,
       .action = Action::TellAFriend,
       .event = "Clicked for TELL A FRIEND!",
       .closeKey = "close7b"},
      {.field = "icon_closewindow",
       .image = "closebutton.png",
       .width = 81,
       .height = 79,
       .x = 438,
       .y = 40,
       .popIn = false,
       .action = Action::Close,
       .closeKey = "close8"},
  }};
  return table;
}

// A cancelled touch counts too, so that the focus is given back however the touch ends.
bool released(const engine::TouchEvent& ev) {
  return ev.phase == Phase::Ended || ev.phase == Phase::Cancelled;
}

// A button that keeps the finger which pressed it: whether `ev` lets go of that finger on
// the button itself (a finger that slid off, or a cancelled touch, changes nothing).
bool pressedAndLetGoOn(Game& game, const engine::ObjectRef& button, const engine::TouchEvent& ev) {
  // isFocus remembers that the press began on this button, and a release without it is ignored.
  // Focus and flag are both dropped before the answer is worked out, so a finger that slid off
  // leaves nothing behind for the next press.
  if (ev.phase == Phase::Began) {
    game.e.input().setFocus(button);
    button->setField("isFocus", true);
  } else if (released(ev) && button->getBool("isFocus")) {
    game.e.input().releaseFocus();
    button->setField("isFocus", false);
    return ev.phase == Phase::Ended && button->takesTouchAt({ev.x, ev.y});
  }
  return false;
}

// The card's close zone: the top-right corner of the content area.
bool inCloseZone(float x, float y) { return x >= 410 && y <= 60; }

// Cancels what is registered under `key`, without registering anything there.
void cancelKey(const std::map<std::string, engine::Handle>& stash, const std::string& key) {
  if (auto it = stash.find(key); it != stash.end()) it->second.cancel();
}

// Up to 14 significant digits without trailing zeros: 438 gives "438" and 40.5 gives "40.5".
std::string number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.14g", static_cast<double>(v));
  return buf;
}

// Invites to the game where it is to be had: our homepage, for a computer or a browser.
engine::MailDraft tellAFriendMail(Game& game) {
  engine::MailDraft mail;
  mail.to = "";
  mail.subject = texts::say(game, texts::kMailSubject);
  // The inner fill() puts in the homepage, and its result goes through the outer one for the
  // website.
  mail.body =
      texts::fill(texts::fill(texts::say(game, texts::kMailBody), "homepage", settings::kHomepage),
                  "website", settings::kWebsite);
  mail.attachmentPath = game.e.files().path("Icon-512.png");
  mail.attachmentType = "image";
  return mail;
}

}  // namespace

// Puts nothing on screen yet; that starts with setupInfoButton(), which uses the view handed over
// in `controls`.
InfoScreen::InfoScreen(Game& game, MenuControls controls)
    : game_(game), controls_(std::move(controls)) {}

// The lifetime is closed first, so that no guarded callback can run during the rest. The touch
// handlers are cleared because they capture `this`, and a display object may still be held
// elsewhere. soundOff_ is not in the list because it gets no handler.
InfoScreen::~InfoScreen() {
  // The game may already be gone when the scene module is torn down: touch only what we own.
  lifetime_.close();
  for (auto& [name, timer] : rotationTimer_) timer.cancel();
  for (const auto& object :
       {infoButton_, card_, backdrop_, soundSwitch_, cardShield_, backdropShield_, settingsButton_})
    if (object) object->clearTouchHandler();
  for (auto& [name, icon] : icons_) icon->clearTouchHandler();
}

// Wraps a callback that uses `this` and runs later, after a fade, a timer or the parent gate. New
// delayed callbacks belong in it as well, or they could run on a destroyed InfoScreen.
std::function<void()> InfoScreen::guarded(std::function<void()> fn) const {
  return lifetime_.guard(std::move(fn));
}

// --- the info button -----------------------------------------------------------------------

void InfoScreen::setupInfoButton() {
  auto& stage = game_.stage();
  infoButton_ = game_.display().newImage(controls_.view, "clownbutton.png", 107, 79);
  // The origin is subtracted so that the button follows the screen's edge rather than the
  // content's: with a content width of 480 and an origin of -40, x is 480 + 40 - 56 = 464.
  infoButton_->x = stage.contentWidth() - stage.screenOriginX() - 56;
  infoButton_->y = stage.contentHeight() - stage.screenOriginY() - 45;
  stage.pin(infoButton_, engine::Stage::Edge::Far, engine::Stage::Edge::Far);
  infoButton_->alpha = 0;
  infoButton_->setField("name", std::string("infoscreenbutton"));
  // Fade and arming follow one another: 2200 + 600 + 1 gives an armed button about 2801 ms after
  // this call. The timer is registered only when the fade completes, which is why menuExit()
  // cancels two keys.
  game_.transitionStash["showinfoscreenbutton1"] = game_.e.tweens().to(
      infoButton_, engine::TweenSpec{.time = 600,
                                     .delay = 2200,
                                     .ease = Ease::OutExpo,
                                     .alpha = 1,
                                     .onComplete = guarded([this] {
                                       game_.timerStash["infotimer2"] = game_.e.timers().after(
                                           1, guarded([this] { armInfoButton(); }));
                                     })});
}

void InfoScreen::armInfoButton() {
  // A timer can still fire after menuDestroy() has dropped the button.
  if (!infoButton_) return;
  infoButton_->setTouchHandler(
      [this](engine::DisplayObject&, const engine::TouchEvent& ev) { return onInfoButton(ev); });
}

void InfoScreen::detachInfoButton() {
  if (infoButton_) infoButton_->clearTouchHandler();
}

bool InfoScreen::onInfoButton(const engine::TouchEvent& ev) {
  auto button = infoButton_;  // keeps it alive while its own handler is taken away
  // Taken on every event, not just the press, so the release still comes here when the finger has
  // left the picture.
  game_.e.input().setFocus(button);
  button->setField("isFocus", true);
  if (released(ev)) {
    game_.e.audio().play(controls_.clickSound);
    game_.e.input().releaseFocus();
    button->setField("isFocus", false);
    // One release opens one screen: the handler stays off until the timer set in close() calls
    // armInfoButton() again.
    button->clearTouchHandler();
    if (controls_.detachButtons) controls_.detachButtons();
    // With the promotion switched off on the settings page, the info screen comes at once.
    if (game_.parents.promotion)
      showCard();
    else
      build();
  }
  return true;
}

// --- the promotion card ----------------------------------------------------------------------

void InfoScreen::removeCardShield() {
  if (cardShield_) cardShield_->clearTouchHandler();
  Game::remove(cardShield_);
  cardShield_.reset();
}

void InfoScreen::showCard() {
  auto& stage = game_.stage();
  auto onCardTouch = [this](engine::DisplayObject&, const engine::TouchEvent& ev) {
    return onCard(ev);
  };
  // Made before the card, so it lies beneath it. Both share one handler, and onCard() goes by the
  // touch's position, so a touch on the shield is treated like one on the card.
  cardShield_ = newScreenShield(game_, controls_.view, onCardTouch);
  card_ = game_.display().newImage(controls_.view, "zanduad.jpg", 570, 360);
  static_cast<engine::Image&>(*card_).pastEdge =
      engine::Image::PastEdge::Stretch;  // the name near its edge is not mirrored
  card_->x = stage.contentWidth() / 2;
  card_->y = stage.contentHeight() / 2;
  card_->setField("name", std::string("zanduad"));
  card_->toFront();
  card_->setTouchHandler(onCardTouch);
}

bool InfoScreen::onCard(const engine::TouchEvent& ev) {
  auto card = card_;  // keeps it alive while it removes itself
  if (ev.phase == Phase::Began) {
    game_.e.input().setFocus(card);
    card->setField("isFocus", true);
  } else if (released(ev) && card->getBool("isFocus")) {
    game_.e.input().releaseFocus();
    card->setField("isFocus", false);
    engine::log::console(number(ev.x) + ", " + number(ev.y));
    // `page` is settled now, because `ev` belongs to this call and the gate may be answered later.
    // The corner includes its borders: a release at (410, 60) just closes the card, while one at
    // (409, 60) asks for the page.
    auto leave = guarded([this, card, page = !inCloseZone(ev.x, ev.y)] {
      card->clearTouchHandler();
      Game::remove(card);
      // Reference and shield are dropped only if they still belong to the card that was touched.
      if (card_ == card) {
        card_.reset();
        removeCardShield();
      }
      // Anywhere but the corner opens our page; the info screen waits for the parent's return.
      if (page) game_.services().openUrl(std::string(settings::kDeveloperPage));
      build();
    });
    // The corner only closes the card; anywhere else leaves the game, once a grown-up has
    // answered the gate. Turned away, the card stays as it was.
    if (inCloseZone(ev.x, ev.y))
      leave();
    else
      askParent(game_, leave);
  }
  return true;
}

// --- the info screen ---------------------------------------------------------------------------

void InfoScreen::build() {
  auto& stage = game_.stage();
  auto& display = game_.display();
  auto& tweens = game_.e.tweens();

  // Order matters from here on, since later objects are drawn over earlier ones: shield, backdrop,
  // icons, then the sound switch and the cogwheel. The shield's handler does nothing but report
  // the touch as handled, which keeps it from the menu.
  backdropShield_ =
      newScreenShield(game_, controls_.view,
                      [](engine::DisplayObject&, const engine::TouchEvent&) { return true; });
  backdrop_ = newBackdrop(display, controls_.view, "infoscreen.png", 570, 360);
  backdrop_->setField("name", std::string("infoscreen"));
  for (const auto& row : iconTable()) {
    auto icon = display.newImage(controls_.view, row.image, row.width, row.height);
    icon->setField("name", std::string(row.field));
    icon->x = row.x;
    icon->y = row.y;
    icon->alpha = 1;
    // At 0.01 an 86-unit picture is 0.86 units wide, which hides it until popIn() swells it; alpha
    // can therefore be 1 from the start.
    icon->xScale = icon->yScale = row.popIn ? 0.01f : 1.0f;
    icons_[row.field] = icon;
  }

  backdrop_->x = stage.contentWidth() / 2;
  backdrop_->y = stage.contentHeight() / 2;
  // The fade-in starts from 0.01 rather than 0: a picture at alpha 0 takes no touches, and
  // the menu beneath must not get the touch that comes in before the first frame of the fade.
  backdrop_->alpha = 0.01f;
  backdrop_->setTouchHandler(
      [](engine::DisplayObject&, const engine::TouchEvent&) { return true; });

  // The button's handler was already taken away in onInfoButton(), so here it only has to fade.
  if (infoButton_)
    game_.transitionStash["blendoutclownbutton"] =
        tweens.to(infoButton_, engine::TweenSpec{.time = 800, .ease = Ease::OutExpo, .alpha = 0});
  game_.transitionStash["blendininfoscreen"] =
      tweens.to(backdrop_, engine::TweenSpec{.time = 1200, .ease = Ease::OutExpo, .alpha = 1});

  for (const auto& row : iconTable())
    if (row.popIn) popIn(icons_[row.field], true, row.field);

  for (const auto& row : iconTable()) {
    // Points into the static table, so it stays valid for as long as the handler exists.
    const Icon* which = &row;
    icons_[row.field]->setTouchHandler(
        [this, which](engine::DisplayObject&, const engine::TouchEvent& ev) {
          return onIcon(*which, ev);
        });
  }
  makeSoundSwitch();
  makeSettingsButton();
}

// --- the way to the settings page ---------------------------------------------------------------

void InfoScreen::makeSettingsButton() {
  settingsButton_ =
      game_.display().newImage(controls_.view, "settingsbutton.png", kSettingsSize, kSettingsSize);
  settingsButton_->x = kSettingsX;
  settingsButton_->y = kSettingsY;
  game_.stage().fitFinger(*settingsButton_);
  settingsButton_->setField("name", std::string("settingsbutton"));
  settingsButton_->setTouchHandler([this](engine::DisplayObject&, const engine::TouchEvent& ev) {
    return onSettingsButton(ev);
  });
}

bool InfoScreen::onSettingsButton(const engine::TouchEvent& ev) {
  // Touches are reported as handled on every path, even when they open nothing.
  if (!pressedAndLetGoOn(game_, settingsButton_, ev)) return true;
  game_.e.audio().play(controls_.clickSound);
  // The page changes how the game plays: only a grown-up opens it.
  askParent(game_, guarded([this] {
              // The gate can be answered after the info screen has been removed; an empty
              // backdrop_ shows that.
              if (!backdrop_) return;
              // Made at the first opening and reused afterwards, as removeScreen() closes the page
              // but keeps the object.
              if (!settings_)
                settings_ = std::make_unique<SettingsPage>(game_, controls_.view,
                                                           controls_.clickSound, guarded([this] {
                                                             // soundOff_ is made and reset together with
                                                             // soundSwitch_, so testing one covers both.
                                                             if (soundSwitch_) showSoundSwitch();
                                                           }),
                                                           guarded([this] { openPictures(); }));
              settings_->open();
            }));
  return true;
}

// The pictures page, from the settings page (past the gate already), over it.
void InfoScreen::openPictures() {
  if (!backdrop_) return;
  // A new page for each opening; the assignment destroys the one from the time before.
  pictures_ = std::make_unique<PicturesPage>(
      game_, *controls_.view, controls_.clickSound, [this](bool changed) {
        // The menu is built afresh, with the photos as they are now.
        if (changed) game_.scenes().gotoScene("slidemenu_dummy", engine::Effect::Fade, 300);
      });
  pictures_->open();
}

// --- the sound switch ----------------------------------------------------------------------------

void InfoScreen::makeSoundSwitch() {
  auto& display = game_.display();
  soundSwitch_ = display.newImage(controls_.view, "soundswitch.png", kSoundSize, kSoundSize);
  soundSwitch_->x = kSoundX;
  soundSwitch_->y = kSoundY;
  soundSwitch_->setField("name", std::string("soundswitch"));
  game_.stage().fitFinger(*soundSwitch_);
  // Made after the switch and at the same place, so it covers it. It gets no handler of its own;
  // the switch beneath has that.
  soundOff_ = display.newImage(controls_.view, "soundoff.png", kSoundSize, kSoundSize);
  soundOff_->x = kSoundX;
  soundOff_->y = kSoundY;
  // Touches both pictures, so it can only be called once the second one has been made.
  showSoundSwitch();
  soundSwitch_->setTouchHandler(
      [this](engine::DisplayObject&, const engine::TouchEvent& ev) { return onSoundSwitch(ev); });
}

void InfoScreen::showSoundSwitch() {
  // Read afresh from the game each time, since the setting can also change outside
  // onSoundSwitch(): the settings page's callback lands here too. The `on` field and the off
  // picture are set from the same value, so they agree.
  const bool on = soundOn(game_);
  soundSwitch_->setField("on", on);
  soundOff_->isVisible = !on;
}

bool InfoScreen::onSoundSwitch(const engine::TouchEvent& ev) {
  if (!pressedAndLetGoOn(game_, soundSwitch_, ev)) return true;
  // The setting has to change first, because showSoundSwitch() reads it back instead of being
  // given a value.
  setSound(game_, !soundOn(game_));
  showSoundSwitch();
  game_.e.audio().play(controls_.clickSound);  // heard when it has just come on
  return true;
}

// The bounce every icon makes when it appears and when it is pressed: swell, squash, settle.
void InfoScreen::popIn(const engine::ObjectRef& icon, bool wobble, const std::string& name) {
  auto& tweens = game_.e.tweens();
  // Weak, so that the callbacks of a bounce still under way do not keep a removed icon alive.
  std::weak_ptr<engine::DisplayObject> weak = icon;
  // The steps are written last to first, because each is the completion of the one that follows in
  // the code. Counted from the call, the icon reaches 0.9 at 200 + 1000 = 1200 ms, 0.6 at 1460 ms
  // and 0.8 at 1610 ms.
  auto settle = guarded([this, weak, wobble, name] {
    auto target = weak.lock();
    if (!target) return;
    game_.e.tweens().to(
        target,
        engine::TweenSpec{
            .time = 150, .ease = Ease::OutExpo, .xScale = kIconScale, .yScale = kIconScale});
    if (wobble) {
      // One timer per name: a second wobbling bounce cancels the former timer before its handle is
      // overwritten. It is set as the settling starts, so rotateimg() first runs about 1460 + 900
      // = 2360 ms after popIn().
      rotationTimer_[name].cancel();
      rotationTimer_[name] =
          game_.e.timers().after(900, guarded([this, name] { rotateimg(name); }), 0);
    }
  });
  auto squash = guarded([this, weak, settle] {
    auto target = weak.lock();
    if (!target) return;
    game_.e.tweens().to(target, engine::TweenSpec{.time = 260,
                                                  .ease = Ease::InOutExpo,
                                                  .xScale = kIconScale - 0.2f,
                                                  .yScale = kIconScale - 0.2f,
                                                  .onComplete = settle});
  });
  tweens.to(icon, engine::TweenSpec{.time = 1000,
                                    .delay = 200,
                                    .ease = Ease::InExpo,
                                    .xScale = kIconScale + 0.1f,
                                    .yScale = kIconScale + 0.1f,
                                    .alpha = 1,
                                    .onComplete = squash});
}

void InfoScreen::rotateimg(const std::string& name) {
  // Looked up by name at each call rather than captured: removeScreen() empties icons_, so a late
  // call ends here.
  auto it = icons_.find(name);
  if (it == icons_.end()) return;
  std::weak_ptr<engine::DisplayObject> weak = it->second;
  // Tilts to 2 and from there to -4, 400 ms each. Together that is 800 ms, which fits inside the
  // 900 ms of the timer that leads here.
  game_.e.tweens().to(
      it->second,
      engine::TweenSpec{.time = 400,
                        .ease = Ease::OutExpo,
                        .rotation = 2,
                        .onComplete = guarded([this, weak] {
                          if (auto target = weak.lock())
                            game_.e.tweens().to(
                                target, engine::TweenSpec{
                                            .time = 400, .ease = Ease::OutExpo, .rotation = -4});
                        })});
}

bool InfoScreen::onIcon(const Icon& row, const engine::TouchEvent& ev) {
  auto found = icons_.find(row.field);
  if (found == icons_.end()) return true;
  auto icon = found->second;  // keeps it alive if the screen closes under it
  // The press bounces without a wobble, which leaves the timer set at the icon's first appearance
  // untouched.
  if (ev.phase == Phase::Began) popIn(icon, false, row.field);
  if (ev.phase != Phase::Ended) return true;  // no focus taken, a cancelled touch does nothing

  game_.e.audio().play(controls_.clickSound);
  switch (row.action) {
    // Page, log entry and memory trim all wait for the gate, so a tap that is turned away is not
    // logged. `row` can be captured by reference because the table lasts for the whole run.
    case Action::Link:
      askParent(game_, guarded([this, &row] {
                  game_.services().openUrl(std::string(row.address));
                  game_.services().analyticsLog(row.event);
                  game_.services().requestMemoryTrim(0);
                }));
      break;
    // Logged before the gate, unlike a link, so the entry counts taps rather than mails.
    case Action::TellAFriend:
      game_.services().analyticsLog(row.event);
      askParent(game_, guarded([this] { tellAFriend(); }));
      break;
    case Action::Close:
      close();
      break;
  }
  game_.e.input().releaseFocus();
  icon->setField("isFocus", false);
  return true;
}

void InfoScreen::tellAFriend() {
  // A true result ends it here. False is treated as a missing mail program: it is logged, and the
  // parent gets an alert with a single button.
  if (game_.services().composeMail(tellAFriendMail(game_))) return;
  game_.services().analyticsLog("Tell A Friend failed... No Email Client!");
  game_.services().showAlert({texts::say(game_, texts::kErrorTitle),
                              texts::say(game_, texts::kMailFailed),
                              {texts::say(game_, texts::kOk)},
                              {}});
}

// --- closing ---------------------------------------------------------------------------------

void InfoScreen::close() {
  // Only starts the way out. The icons fade within 1000 ms; the backdrop waits 700 ms and fades
  // for 1150 ms, and its completion at about 1850 ms calls removeScreen(). The controls lose their
  // handlers at once, so nothing can be started from a fading icon, while the shield keeps its
  // handler until the removal.
  auto& tweens = game_.e.tweens();
  for (const auto& row : iconTable()) {
    auto it = icons_.find(row.field);
    if (it == icons_.end()) continue;
    it->second->clearTouchHandler();
    engine::TweenSpec out{.time = 1000, .ease = Ease::OutExpo, .alpha = 0};
    // Icons that popped in shrink back to the scale they came from; tell-a-friend and the close
    // button just fade.
    if (row.popIn) out.xScale = out.yScale = 0.01f;
    game_.transitionStash[row.closeKey] = tweens.to(it->second, out);
  }
  for (const auto& object : {soundSwitch_, soundOff_, settingsButton_}) {
    if (!object) continue;
    object->clearTouchHandler();
    tweens.to(object, engine::TweenSpec{.time = 1000, .ease = Ease::OutExpo, .alpha = 0});
  }
  if (backdrop_)
    game_.transitionStash["blendoutinfoscreen"] =
        tweens.to(backdrop_, engine::TweenSpec{.time = 1150,
                                               .delay = 700,
                                               .ease = Ease::OutExpo,
                                               .alpha = 0,
                                               .onComplete = guarded([this] {
                                                 removeScreen();
                                                 game_.services().requestMemoryTrim(1);
                                               })});

  // The menu's buttons take touches again once the backdrop has gone.
  if (controls_.reattachButtons) controls_.reattachButtons();

  // The handler comes back at 2200 ms, as the button's own fade begins. That is later than the
  // removal at about 1850 ms, so the next info screen is not built while the old one is still
  // fading.
  if (infoButton_) {
    game_.transitionStash["showinfoscreenbutton2"] =
        tweens.to(infoButton_,
                  engine::TweenSpec{.time = 600, .delay = 2200, .ease = Ease::OutExpo, .alpha = 1});
    game_.timerStash["infotimer1"] =
        game_.e.timers().after(2200, guarded([this] { armInfoButton(); }));
  }
  game_.services().requestMemoryTrim(1);
}

// Shared by the end of close() and by menuDestroy(), which may call it when no info screen was
// built; hence the tests before handlers are cleared. Resetting backdrop_ also makes open() false
// and stops a late gate answer from opening a page.
void InfoScreen::removeScreen() {
  for (auto& [name, icon] : icons_) {
    icon->clearTouchHandler();
    Game::remove(icon);
  }
  icons_.clear();
  if (backdrop_) backdrop_->clearTouchHandler();
  Game::remove(backdrop_);
  backdrop_.reset();
  if (backdropShield_) backdropShield_->clearTouchHandler();
  Game::remove(backdropShield_);
  backdropShield_.reset();
  if (soundSwitch_) soundSwitch_->clearTouchHandler();
  Game::remove(soundSwitch_);
  Game::remove(soundOff_);
  soundSwitch_.reset();
  soundOff_.reset();
  // The pictures page is destroyed, while the settings page is only closed and stays for the next
  // opening.
  pictures_.reset();
  if (settings_) settings_->close();
  if (settingsButton_) settingsButton_->clearTouchHandler();
  Game::remove(settingsButton_);
  settingsButton_.reset();
  // A timer still waiting would otherwise fire for an icon that is gone.
  stopWobbles();
}

void InfoScreen::stopWobbles() {
  // Cancelling comes first: once the map is cleared, the handles can no longer be reached through
  // it.
  for (auto& [name, timer] : rotationTimer_) timer.cancel();
  rotationTimer_.clear();
}

// --- the menu's exit and destroy -----------------------------------------------------------------

void InfoScreen::menuExit() {
  // Which of the two is pending depends on the moment the menu is left: the tween until the fade
  // completes, the timer just after. The keys that close() registers are not touched here.
  cancelKey(game_.timerStash, "infotimer2");
  cancelKey(game_.transitionStash, "showinfoscreenbutton1");
}

void InfoScreen::menuDestroy() {
  // Works whichever screen is up: the info screen goes first, then the card with its shield, and
  // last the info button, whose empty reference is what armInfoButton() tests for.
  removeScreen();
  if (card_) card_->clearTouchHandler();
  Game::remove(card_);
  card_.reset();
  removeCardShield();
  if (infoButton_) infoButton_->clearTouchHandler();
  Game::remove(infoButton_);
  infoButton_.reset();
}

}  // namespace tilly
