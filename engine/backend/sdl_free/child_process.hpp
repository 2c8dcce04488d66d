// Starting the desktop's helper programs (the address opener, the mail composer) from an
// argument vector, never through a shell, and reaping them when they end.
#pragma once
#include <string>
#include <vector>

namespace engine {

struct Started {
  bool ok = false;
  std::string why;  // when not ok: could not start, or ended in failure at once
};

// Starts argv[0] (looked up in PATH) with its arguments as they are. Standard input is
// /dev/null and standard output goes to standard error, so the helper never writes into
// the automation's output. Waits up to `settleMs` for the helper to fail: a helper that
// exits non-zero in that time counts as not started; one still running counts as started.
Started startProgram(const std::vector<std::string>& argv, int settleMs);

// Reaps helpers that have ended since (no zombies left behind).
void reapPrograms();

}  // namespace engine
