// The parents' area of the menu: the info button, the promotion card behind it, and the
// info screen with its links, promoted apps, tell-a-friend mail and close button.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio.hpp"
#include "engine/core/lifetime.hpp"
#include "game/shared/game.hpp"
#include "game/slidemenu/pictures_page.hpp"
#include "game/slidemenu/settings_page.hpp"

namespace tilly {

// The menu's side of the contract: what the parents' area switches off while it is open.
struct MenuControls {
  engine::Group* view = nullptr;        // the menu's view group
  engine::Sound clickSound;             // the menu's "clicksound.wav"
  std::function<void()> detachButtons;  // rotation, colouring book, live piece count
  std::function<void()> reattachButtons;
};

class InfoScreen {
 public:
  InfoScreen(Game& game, MenuControls controls);
  ~InfoScreen();
  InfoScreen(const InfoScreen&) = delete;
  InfoScreen& operator=(const InfoScreen&) = delete;

  // Called by the menu's delayed setup: makes the info button hidden, fades it in from
  // 3400 ms (showinfoscreenbutton1) and arms it about 4000 ms after will-enter (infotimer2).
  void setupInfoButton();
  // A motif tap or the colouring-book launch takes an armed info button's handler away. A
  // button still fading in, or coming back after a close, is armed by its own timer all
  // the same, unless the menu has left first (menuExit).
  void detachInfoButton();
  bool infoButtonMade() const { return static_cast<bool>(infoButton_); }
  // The menu's exit: cancels infotimer2 and showinfoscreenbutton1.
  void menuExit();
  // The menu's destroy: removes the info button, the backdrop and every icon, and stops
  // the wobble timers.
  void menuDestroy();

  bool open() const { return static_cast<bool>(backdrop_); }
  const engine::ObjectRef& infoButton() const { return infoButton_; }
  const engine::ObjectRef& card() const { return card_; }
  const engine::ObjectRef& soundSwitch() const { return soundSwitch_; }
  const engine::ObjectRef& settingsButton() const { return settingsButton_; }
  // The info screen's icons by field name (icon_twitter ...), while it exists.
  const std::map<std::string, engine::ObjectRef>& icons() const { return icons_; }

  // One control of the info screen: picture, place and what its release does.
  struct Icon;

 private:
  void armInfoButton();
  bool onInfoButton(const engine::TouchEvent& ev);
  void showCard();
  bool onCard(const engine::TouchEvent& ev);
  void build();
  void popIn(const engine::ObjectRef& icon, bool wobble, const std::string& name);
  void rotateimg(const std::string& name);
  bool onIcon(const Icon& icon, const engine::TouchEvent& ev);
  void tellAFriend();
  void makeSoundSwitch();
  bool onSoundSwitch(const engine::TouchEvent& ev);
  void showSoundSwitch();
  void openPictures();
  void makeSettingsButton();
  bool onSettingsButton(const engine::TouchEvent& ev);
  void close();
  void removeCardShield();
  void removeScreen();
  void stopWobbles();
  std::function<void()> guarded(std::function<void()> fn) const;

  Game& game_;
  MenuControls controls_;
  engine::ObjectRef infoButton_, card_, backdrop_;
  // Under the card and the backdrop, which are drawn to the screen's edges: they take every
  // touch there too (game/shared/screen_shield.hpp).
  engine::ObjectRef cardShield_, backdropShield_;
  // The parents' sound switch, and the picture over it that shows it off.
  engine::ObjectRef soundSwitch_, soundOff_;
  // The way to the grown-ups' pictures page, behind the gate.
  std::unique_ptr<PicturesPage> pictures_;
  // The cogwheel to the grown-ups' settings page, and the page while it is open.
  engine::ObjectRef settingsButton_;
  std::unique_ptr<SettingsPage> settings_;
  std::map<std::string, engine::ObjectRef> icons_;  // by field name (icon_twitter ...)
  std::map<std::string, engine::Handle> rotationTimer_;
  // Timers and tween completions are guarded by it: none of them runs once this has died.
  engine::Lifetime lifetime_;
};

}  // namespace tilly
