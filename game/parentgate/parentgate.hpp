// The parents' gate: nothing leaves the game (an address, a mail draft) before a grown-up
// has keyed in the sum of two numbers of two digits each, shown in digits, on a keypad of
// ten digits laid out afresh for every question (or typed on a keyboard). It needs no
// reading; a child pressing keys at random, or drumming one spot or one pattern, gets
// through once in a hundred questions, and nothing a child sees or learns does better.
#pragma once
#include <array>
#include <functional>

#include "game/shared/game.hpp"

namespace tilly {

// Opens the gate over the whole screen (alerts still come above it). `passed` runs once
// the answer is keyed in; `turnedAway` when a digit is wrong, the close button is pressed,
// or the scene changes under the gate. Both run as the owner that asked. With the gate
// switched off for the run (Game::parentGate), `passed` runs at once. A second question
// while the gate is open is turned away at once: one grown-up, one question.
void askParent(Game& game, std::function<void()> passed, std::function<void()> turnedAway = {});

// Whether the gate is up (found in the display tree by its name, "parentgate").
bool parentGateOpen(Game& game);

// One question: a + b, both from 10 up, with an answer drawn evenly from 20 to 99, so
// either digit of the answer may be any (the first 2 to 9), no digit shown on the card is
// the answer's first, and any one answer comes once in 80 questions. `keys` is the digit
// on each of the ten key places (row by row), shuffled for each question, so a place on
// the screen stands for no digit in particular.
struct GateQuestion {
  int a = 0, b = 0;
  std::array<int, 10> keys{};
  int answer() const { return a + b; }
};
GateQuestion drawGateQuestion(Game& game);

// The centre of key place `i` (0 to 9, row by row), in content units.
engine::Point gateKeyPlace(int i);

}  // namespace tilly
