#!/usr/bin/env bash
# CPU of a real window at rest: the game on the logo, the menu, the parents' gate, the info
# screen, a 4-piece puzzle and the colouring book, each beside the bare SDL2 program (clear
# and present at the display's beat, the same renderer), alternately, in the same run.
# Needs a display (scripts/bench runs it under xvfb-run) and xdotool to tap the window as a
# child would.
#
#   bench/at_rest.sh BUILD [SECONDS]    (default 10 s a sample, 3 rounds)
#   SCENES="menu info" only those; SHOTS=DIR a screenshot of each scene as it was measured
set -euo pipefail
build="$(realpath "${1:?usage: at_rest.sh BUILD [SECONDS]}")"
secs="${2:-10}"
game="$build/tilly"
bare="$build/bench/bench_bare_window"
hz=$(getconf CLK_TCK)
export SDL_AUDIODRIVER=dummy

cpu() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# CPU of process $1 over $2 seconds, in % of a core.
sample() {
  local t0 t1
  t0=$(cpu "$1")
  sleep "$2"
  t1=$(cpu "$1")
  echo "scale=1; ($t1 - $t0) * 100 / $hz / $2" | bc
}

# Starts the game (seed 7 brings no rating prompt), goes to the scene, prints its CPU.
game_at() {
  "$game" --seed 7 --quiet --clock 10:30 >/dev/null 2>&1 &
  local pid=$! wid length=$secs
  wid=$(xdotool search --sync --name Tilly | head -1)
  tap() { xdotool mousemove --window "$wid" "$1" "$2" click 1; }
  case "$1" in
    logo) sleep 5; length=3 ;;                  # still, before it leaves at 8.6 s
    menu) sleep 20 ;;                           # the buttons have come in
    puzzle) sleep 20; tap 480 320; sleep 6 ;;   # the motif in the middle
    colouring) sleep 20; tap 104 361; sleep 3; tap 280 90; sleep 3 ;;  # the book, then the car
    gate) sleep 20; tap 107 107; sleep 3 ;;     # the badge, top left, opens the parents' gate
    info) sleep 20; tap 848 560; sleep 3 ;;     # the clown, bottom right, the info screen
  esac
  sample "$pid" "$length"
  if [ -n "${SHOTS:-}" ]; then mkdir -p "$SHOTS" && import -window root "$SHOTS/$1.png"; fi
  kill "$pid"; wait "$pid" 2>/dev/null || true
}

bare_cpu() {
  "$bare" --seconds $((secs + 5)) >/dev/null 2>&1 &
  local pid=$!
  sleep 2
  sample "$pid" "$secs"
  wait "$pid" 2>/dev/null || true
}

echo "| scene | tilly (% of a core) | bare SDL2 (% of a core) |"
echo "|---|---:|---:|"
for scene in ${SCENES:-logo menu gate info puzzle colouring}; do
  g=() b=()
  for round in 1 2 3; do
    g+=("$(game_at "$scene")")
    b+=("$(bare_cpu)")
  done
  echo "| $scene | ${g[*]} | ${b[*]} |"
done
