// The grown-ups' pictures page, behind the parents' gate on the info screen: photos added
// as puzzles (`addphoto`, through the desktop's file chooser or, without one, the folder
// the page names) and taken away (`removephoto`), and pages to print (`print`): a blank
// colouring page or one of the child's drawings, which is taken away here (`removedrawing`)
// where the game keeps it itself. Every refusal is told in words.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/core/lifetime.hpp"
#include "engine/display/object.hpp"
#include "game/shared/game.hpp"

namespace tilly {

class PicturesPage {
 public:
  // `closed` runs once the page has gone; `changed` tells whether the pictures changed.
  PicturesPage(Game& game, engine::Group& view, engine::Sound click,
               std::function<void(bool changed)> closed);
  ~PicturesPage();
  PicturesPage(const PicturesPage&) = delete;
  PicturesPage& operator=(const PicturesPage&) = delete;

  void open();
  void close();
  bool isOpen() const { return static_cast<bool>(backdrop_); }

 private:
  engine::ObjectRef control(const std::string& image, float size, float x, float y,
                            const std::string& name, std::function<void()> action);
  void layOut();
  void addCross(const std::string& id, const std::string& name, float x, float y);
  void clearRows();
  void addPhoto();
  void print(const std::string& source, const std::string& name);
  void tell(const std::string& message);

  Game& game_;
  engine::Group& view_;
  engine::Sound click_;
  std::function<void(bool)> closed_;
  engine::ObjectRef backdrop_;
  std::vector<engine::ObjectRef> fixed_, rows_;
  engine::Handle settling_;
  bool changed_ = false;
  engine::Lifetime lifetime_;  // no answer from the worker reaches a page that has gone
};

}  // namespace tilly
