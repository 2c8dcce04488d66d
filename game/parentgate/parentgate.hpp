// The parents' gate: nothing leaves the game (an address, a mail draft) before a grown-up
// has answered the sum of two numbers shown in digits on a keypad of ten digits. It needs
// no reading, and a child pressing keys at random gets through about once in a hundred.
#pragma once
#include <functional>

#include "game/shell/game.hpp"

namespace tilly {

// Opens the gate over the whole screen (alerts still come above it). `passed` runs once
// the answer is keyed in; `turnedAway` when a digit is wrong, the close button is pressed,
// or the scene changes under the gate. Both run as the owner that asked. With the gate
// switched off for the run (Game::parentGate), `passed` runs at once. A second question
// while the gate is open is turned away at once: one grown-up, one question.
void askParent(Game& game, std::function<void()> passed, std::function<void()> turnedAway = {});

// Whether the gate is up (found in the display tree by its name, "parentgate").
bool parentGateOpen(Game& game);

// The answers the gate asks for: the sum of two numbers from 4 to 9 that is at least 10,
// so every answer has two digits and a random pair of presses passes one time in a hundred.
struct GateSum {
  int a = 0, b = 0;
  int answer() const { return a + b; }
};
GateSum drawGateSum(Game& game);

}  // namespace tilly
