// The grown-ups' settings page, over the info screen behind the cogwheel (and the gate):
// turned pieces, the first piece count, the rate prompt, the promotion card and badge, and
// the sound; and the one way to the pictures page (photos for puzzles, pages to print),
// with the folder photos may be put in where the desktop has one. Each row is a big
// picture with its label in the parent's language; each choice is kept at once. A row is
// one entry of the page's table: a new one is a line there.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/display/object.hpp"
#include "engine/input/touch.hpp"
#include "game/shared/game.hpp"

namespace tilly {

class SettingsPage {
 public:
  // `changed` runs after every choice (the info screen shows its sound switch anew);
  // `pictures` opens the pictures page over this one.
  SettingsPage(Game& game, engine::Group* view, engine::Sound click, std::function<void()> changed,
               std::function<void()> pictures);
  ~SettingsPage();
  SettingsPage(const SettingsPage&) = delete;
  SettingsPage& operator=(const SettingsPage&) = delete;

  void open();
  void close();
  bool isOpen() const { return static_cast<bool>(backdrop_); }

  // One row: its key, picture and label, and how its control shows and changes the choice.
  struct Row;

 private:
  void makeRow(const Row& row, float y);
  bool onControl(const Row& row, const engine::ObjectRef& control, const engine::TouchEvent& ev);
  void show(const Row& row, engine::DisplayObject& control);
  bool onClose(const engine::TouchEvent& ev);
  void makePicturesLink();

  Game& game_;
  engine::Group* view_;
  engine::Sound click_;
  std::function<void()> changed_, pictures_;
  engine::ObjectRef backdrop_, card_, closeButton_;
  std::vector<engine::ObjectRef> objects_;  // every row's picture, label and control
};

}  // namespace tilly
