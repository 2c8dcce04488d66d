#include "game/parentgate/parentgate.hpp"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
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
constexpr float kSlotX = 360, kSlotWidth = 110, kSlotHeight = 70;
// Where the info screen has its own close button, so that one hides the other.
constexpr float kCloseX = 438, kCloseY = 40, kCloseWidth = 81, kCloseHeight = 79;
// Big enough to cover any window the content is shown in, with room for resizing.
constexpr float kVeilSize = 4000;

std::string digitPicture(int d) { return "gatedigit" + std::to_string(d) + ".png"; }
std::string keyPicture(int d) { return "gatekey" + std::to_string(d) + ".png"; }

// One open gate. Its display objects hold it through their touch handlers; it holds them
// weakly, so closing the gate (removing its group) is all it takes to free it.
struct Gate : std::enable_shared_from_this<Gate> {
  Gate(Game& game, GateSum sum, engine::OwnerId asker, std::function<void()> passed,
       std::function<void()> turnedAway)
      : game(game),
        sum(sum),
        asker(asker),
        passed(std::move(passed)),
        turnedAway(std::move(turnedAway)) {}

  Game& game;
  GateSum sum;
  engine::OwnerId asker;
  std::function<void()> passed, turnedAway;
  std::weak_ptr<engine::Group> view;
  std::string scene;  // the scene it opened over: a change of scene turns it away
  std::string typed;
  engine::Handle watch;
  bool done = false;

  void build();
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
  group->setField("answer", static_cast<double>(sum.answer()));
  view = group;
  scene = game.scenes().current();

  // The veil dims the game and swallows every touch that misses the gate's controls.
  auto veil = display.newRect(group.get(), kCentreX, kCentreY, kVeilSize, kVeilSize);
  veil->setFillColor(20, 30, 60);
  veil->alpha = 0.7f;
  veil->setTouchHandler([](engine::DisplayObject&, const engine::TouchEvent&) { return true; });

  auto card = display.newImage(group.get(), "gatecard.png", kCardWidth, kCardHeight);
  card->x = kCentreX;
  card->y = kCentreY;

  // The question: a + b = [  ]
  const float sumX[4] = {120, 172, 224, 276};
  const std::string sumPictures[4] = {digitPicture(sum.a), "gateplus.png", digitPicture(sum.b),
                                      "gateequals.png"};
  for (int i = 0; i < 4; ++i) {
    auto part = display.newImage(group.get(), sumPictures[i], kDigitWidth, kDigitHeight);
    part->x = sumX[i];
    part->y = kSumY;
  }
  auto slot = display.newImage(group.get(), "gateslot.png", kSlotWidth, kSlotHeight);
  slot->x = kSlotX;
  slot->y = kSumY;
  slot->setField("name", std::string("parentgateanswer"));

  // Ten keys, 1 to 5 above 6 to 9 and 0, as on a telephone's keypad read left to right.
  const int order[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
  for (int i = 0; i < 10; ++i) {
    const int digit = order[i];
    auto key = display.newImage(group.get(), keyPicture(digit), kKeySize, kKeySize);
    key->x = kCentreX + (i % 5 - 2) * kKeyStep;
    key->y = kKeyRows[i / 5];
    key->setField("digit", static_cast<double>(digit));
    key->setTouchHandler([self, digit](engine::DisplayObject& me, const engine::TouchEvent& ev) {
      auto& input = self->game.e.input;
      if (ev.phase == Phase::Began) {
        input.setFocus(me.shared_from_this());
        me.xScale = me.yScale = 0.9f;
      } else if (ev.phase == Phase::Ended || ev.phase == Phase::Cancelled) {
        input.releaseFocus();
        me.xScale = me.yScale = 1;
        // A key counts when the finger comes up on it; a cancelled touch enters nothing.
        if (ev.phase == Phase::Ended && me.containsContentPoint({ev.x, ev.y})) self->press(digit);
      }
      return true;
    });
  }

  auto close = display.newImage(group.get(), "closebutton.png", kCloseWidth, kCloseHeight);
  close->x = kCloseX;
  close->y = kCloseY;
  close->setField("name", std::string("parentgateclose"));
  close->setTouchHandler([self](engine::DisplayObject& me, const engine::TouchEvent& ev) {
    auto& input = self->game.e.input;
    if (ev.phase == Phase::Began) {
      input.setFocus(me.shared_from_this());
    } else if (ev.phase == Phase::Ended || ev.phase == Phase::Cancelled) {
      input.releaseFocus();
      self->finish(false);
    }
    return true;
  });

  // A scene that changes under the gate (a launch begun before it opened) takes the
  // question with it: nothing goes out of a scene that is gone.
  std::weak_ptr<Gate> weak = self;
  watch = game.e.onEnterFrame([weak] {
    auto gate = weak.lock();
    if (!gate) return;
    if (gate->game.scenes().changing() || gate->game.scenes().current() != gate->scene)
      gate->finish(false, false);
  });
}

void Gate::press(int digit) {
  if (done) return;
  const std::string answer = std::to_string(sum.answer());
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
  if (auto group = view.lock()) group->removeSelf();
  engine::log::info(ok ? "parents' gate: passed" : "parents' gate: turned away");
  auto then = std::move(ok ? passed : turnedAway);
  passed = turnedAway = nullptr;
  if (then && answer) game.e.runAs(asker, then);
}

}  // namespace

GateSum drawGateSum(Game& game) {
  GateSum s;
  s.a = game.random(4, 9);
  s.b = game.random(s.a >= 6 ? 4 : 10 - s.a, 9);
  return s;
}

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
  auto gate = std::make_shared<Gate>(game, drawGateSum(game), game.e.currentOwner(),
                                     std::move(passed), std::move(turnedAway));
  // The gate belongs to the app, not to the scene that asked: it closes itself when that
  // scene goes, and a scene's purge must not leave half a gate on the screen.
  game.e.runAs(0, [&] { gate->build(); });
}

}  // namespace tilly
