#include "game/parentgate/parentgate.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/types.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch.hpp"
#include "engine/loop/engine.hpp"
#include "engine/scene/scene_manager.hpp"

namespace tilly {
namespace {

using engine::Phase;

constexpr float kCentreX = 240, kCentreY = 160;
constexpr float kCardWidth = 440, kCardHeight = 300;
constexpr float kKeySize = 70, kKeyStep = 80;
constexpr float kKeyRows[2] = {178, 256};
constexpr float kSumY = 86;
constexpr float kDigitWidth = 40, kDigitHeight = 54;
constexpr float kSlotX = 370, kSlotWidth = 110, kSlotHeight = 70;
// Where the info screen has its own close button, so that one hides the other.
constexpr float kCloseX = 438, kCloseY = 40, kCloseWidth = 81, kCloseHeight = 79;

std::string digitPicture(int d) { return "gatedigit" + std::to_string(d) + ".png"; }
std::string keyPicture(int d) { return "gatekey" + std::to_string(d) + ".png"; }

// One open gate. Its display objects hold it through their touch handlers; it holds them
// weakly, so closing the gate (removing its group) is all it takes to free it.
struct Gate : std::enable_shared_from_this<Gate> {
  Gate(Game& game, GateQuestion question, engine::OwnerId asker, std::function<void()> passed,
       std::function<void()> turnedAway)
      : game(game),
        question(question),
        asker(asker),
        passed(std::move(passed)),
        turnedAway(std::move(turnedAway)) {}

  Game& game;
  GateQuestion question;
  engine::OwnerId asker;
  std::function<void()> passed, turnedAway;
  std::weak_ptr<engine::Group> view;
  std::string scene;  // the scene it opened over: a change of scene turns it away
  std::string typed;
  engine::Handle watch;
  bool done = false;

  void build();
  void showQuestion(engine::Group& group);
  void addKey(engine::Group& group, int place, int digit);
  void press(int digit);
  // Closes the gate; `answer` runs the asker's call for the outcome (not when the scene it
  // asked from is going: what it would have done went with it).
  void finish(bool ok, bool answer = true);
};

void Gate::build() {
  auto& display = game.display();
  auto self = shared_from_this();
  auto group = display.newGroup(&game.stage().root());
  group->setField("name", std::string("parentgate"));
  group->setField("answer", static_cast<double>(question.answer()));
  view = group;
  scene = game.scenes().current();

  // The veil dims the game and swallows every touch that misses the gate's controls, over
  // the whole screen at any shape, and again after a resize.
  auto veil = display.newRect(group.get(), kCentreX, kCentreY, 1, 1);
  veil->setFillColour(20, 30, 60);
  veil->alpha = 0.7f;
  veil->setField("name", std::string("parentgateveil"));
  game.stage().pinCover(veil);
  veil->setTouchHandler([](engine::DisplayObject&, const engine::TouchEvent&) { return true; });

  auto card = display.newImage(group.get(), "gatecard.png", kCardWidth, kCardHeight);
  card->x = kCentreX;
  card->y = kCentreY;

  showQuestion(*group);
  for (int place = 0; place < 10; ++place) addKey(*group, place, question.keys[place]);

  auto close = display.newImage(group.get(), "closebutton.png", kCloseWidth, kCloseHeight);
  close->x = kCloseX;
  close->y = kCloseY;
  close->setField("name", std::string("parentgateclose"));
  close->setTouchHandler([self](engine::DisplayObject& me, const engine::TouchEvent& ev) {
    auto& input = self->game.e.input();
    if (ev.phase == Phase::Began) {
      input.setFocus(me.shared_from_this());
    } else if (ev.phase == Phase::Ended || ev.phase == Phase::Cancelled) {
      input.releaseFocus();
      self->finish(false);
    }
    return true;
  });

  // A grown-up at a keyboard may type the answer instead.
  std::weak_ptr<Gate> weak = self;
  game.e.onDigitKey = [weak](int digit) {
    if (auto gate = weak.lock()) gate->press(digit);
  };

  // A scene that changes under the gate (a launch begun before it opened) takes the
  // question with it: nothing goes out of a scene that is gone.
  watch = game.e.onEnterFrame([weak] {
    auto gate = weak.lock();
    if (!gate) return;
    if (gate->game.scenes().changing() || gate->game.scenes().current() != gate->scene)
      gate->finish(false, false);
  });
}

// a + b = [  ], each number in its two digits.
void Gate::showQuestion(engine::Group& group) {
  auto& display = game.display();
  const int a = question.a, b = question.b;
  const std::pair<float, std::string> parts[] = {
      {62, digitPicture(a / 10)},  {102, digitPicture(a % 10)}, {150, "gateplus.png"},
      {198, digitPicture(b / 10)}, {238, digitPicture(b % 10)}, {286, "gateequals.png"},
  };
  for (const auto& [x, picture] : parts) {
    auto part = display.newImage(&group, picture, kDigitWidth, kDigitHeight);
    part->x = x;
    part->y = kSumY;
  }
  auto slot = display.newImage(&group, "gateslot.png", kSlotWidth, kSlotHeight);
  slot->x = kSlotX;
  slot->y = kSumY;
  slot->setField("name", std::string("parentgateanswer"));
}

void Gate::addKey(engine::Group& group, int place, int digit) {
  auto self = shared_from_this();
  auto key = game.display().newImage(&group, keyPicture(digit), kKeySize, kKeySize);
  const engine::Point at = gateKeyPlace(place);
  key->x = at.x;
  key->y = at.y;
  key->setField("digit", static_cast<double>(digit));
  key->setTouchHandler([self, digit](engine::DisplayObject& me, const engine::TouchEvent& ev) {
    auto& input = self->game.e.input();
    if (ev.phase == Phase::Began) {
      input.setFocus(me.shared_from_this());
      me.xScale = me.yScale = 0.9f;
    } else if (ev.phase == Phase::Ended || ev.phase == Phase::Cancelled) {
      input.releaseFocus();
      me.xScale = me.yScale = 1;
      // A key counts when the finger comes up on it; a cancelled touch enters nothing.
      if (ev.phase == Phase::Ended && me.takesTouchAt({ev.x, ev.y})) self->press(digit);
    }
    return true;
  });
}

void Gate::press(int digit) {
  if (done) return;
  const std::string answer = std::to_string(question.answer());
  typed += static_cast<char>('0' + digit);
  if (answer.compare(0, typed.size(), typed) != 0) return finish(false);

  if (auto group = view.lock()) {
    auto shown =
        game.display().newImage(group.get(), digitPicture(digit), kDigitWidth, kDigitHeight);
    shown->x = kSlotX + (typed.size() == 1 ? -22.0f : 22.0f);
    shown->y = kSumY;
    shown->setField("typed", static_cast<double>(digit));
  }
  if (typed == answer) finish(true);
}

void Gate::finish(bool ok, bool answer) {
  if (done) return;
  done = true;
  auto keep = shared_from_this();  // the handlers that hold us go with the group
  watch.cancel();
  game.e.onDigitKey = nullptr;
  if (auto group = view.lock()) group->removeSelf();
  engine::log::info(ok ? "parents' gate: passed" : "parents' gate: turned away");
  auto then = std::move(ok ? passed : turnedAway);
  passed = turnedAway = nullptr;
  if (then && answer) game.e.runAs(asker, then);
}

}  // namespace

GateQuestion drawGateQuestion(Game& game) {
  GateQuestion q;
  const int answer = game.random(20, 99);
  q.a = game.random(10, answer - 10);
  q.b = answer - q.a;
  for (int i = 0; i < 10; ++i) q.keys[i] = i;
  for (int i = 9; i > 0; --i) std::swap(q.keys[i], q.keys[game.random(0, i)]);
  return q;
}

engine::Point gateKeyPlace(int i) { return {kCentreX + (i % 5 - 2) * kKeyStep, kKeyRows[i / 5]}; }

bool parentGateOpen(Game& game) {
  for (const auto& child : game.stage().root().children()) {
    auto it = child->fields.find("name");
    if (it != child->fields.end() && std::get_if<std::string>(&it->second) &&
        std::get<std::string>(it->second) == "parentgate")
      return true;
  }
  return false;
}

void askParent(Game& game, std::function<void()> passed, std::function<void()> turnedAway) {
  if (!game.parentGate) {
    if (passed) passed();
    return;
  }
  if (parentGateOpen(game) || game.scenes().changing()) {
    if (turnedAway) turnedAway();
    return;
  }
  auto gate = std::make_shared<Gate>(game, drawGateQuestion(game), game.e.currentOwner(),
                                     std::move(passed), std::move(turnedAway));
  // The gate belongs to the app, not to the scene that asked: it closes itself when that
  // scene goes, and a scene's purge must not leave half a gate on the screen.
  game.e.runAs(0, [&] { gate->build(); });
}

}  // namespace tilly
