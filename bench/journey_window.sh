#!/usr/bin/env bash
# The slowest frames of a journey in a real window, at three screen sizes: the game under
# its own X server of that size, a window filling it, tapped and swiped with xdotool as a
# child would, every frame's length logged by bench_frame_log. The journey: the logo, the
# menu, a swipe through every card to the last and a tap on it (the menu is built again),
# back and forth across the cards, a tap on a motif and its puzzle. Prints, for each size,
# the worst five frames (and when they came, in seconds from the first frame), the frames
# over the goal and the game's peak resident memory. Needs Xvfb and xdotool.
#
#   bench/journey_window.sh BUILD [WxH ...]   (default 960x640 1920x1080 3840x2160)
# SDL_RENDER_DRIVER=software draws with SDL's software renderer instead of GL;
# TILLY_JOURNEY_SHOTS=DIR keeps a picture of the screen after each step there, to see
# that the journey went where it should.
set -euo pipefail
build="$(realpath "${1:?usage: journey_window.sh BUILD [WxH ...]}")"
shift
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(960x640 1920x1080 3840x2160)
shim="$build/bench/libbench_frame_log.so"
export SDL_AUDIODRIVER=dummy  # the mixer opens on no sound card: the music is played
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

journey() {
  local w=${1%x*} h=${1#*x} display=":$((70 + RANDOM % 200))"
  Xvfb "$display" -screen 0 "${w}x${h}x24" -nolisten tcp >/dev/null 2>&1 &
  local xvfb=$!
  sleep 2
  DISPLAY=$display LD_PRELOAD=$shim TILLY_FRAME_LOG="$work/frames" \
    "$build/tilly" --seed 7 --quiet --clock 10:30 --screen "$1" >/dev/null 2>&1 &
  local game=$!
  local wid
  wid=$(DISPLAY=$display xdotool search --sync --name Tilly | head -1)
  # Content units are about h/320 pixels; the cards lie at the screen's middle.
  local s=$((h / 320)) cx=$((w / 2)) cy=$((h / 2))
  x() { DISPLAY=$display xdotool "$@"; }
  swipe() {  # $1: -1 to the next card, 1 to the one before
    x mousemove --window "$wid" $((cx - $1 * 60 * s)) $cy mousedown 1
    for step in 1 2 3 4 5 6; do
      x mousemove --window "$wid" $((cx - $1 * (60 - 20 * step) * s)) $cy
      sleep 0.03
    done
    x mouseup 1
    sleep 1
  }
  tap() { x mousemove --window "$wid" $cx $cy click 1; }
  shot() {
    [ -z "${TILLY_JOURNEY_SHOTS:-}" ] ||
      DISPLAY=$display import -window root "$TILLY_JOURNEY_SHOTS/$1-$2.png"
  }
  sleep 20                                      # the logo, then the menu and its buttons
  shot "$1" 1-menu
  for n in $(seq 10); do swipe -1; done         # to the last card, which starts over
  shot "$1" 2-last-card
  tap; sleep 12
  shot "$1" 3-menu-again
  for n in 1 2 3 4 5; do swipe -1; done
  for n in 1 2 3 4; do swipe 1; done
  shot "$1" 4-second-card
  tap; sleep 12                                 # the second motif's puzzle
  shot "$1" 5-puzzle
  local peak
  peak=$(awk '/VmHWM/ {printf "%.0f", $2 / 1024}' "/proc/$game/status")
  kill "$game"; wait "$game" 2>/dev/null || true
  kill "$xvfb"; wait "$xvfb" 2>/dev/null || true
  local goal=33
  [ "$w" -lt 3840 ] || goal=50
  local worst over frames
  worst=$(sort -k2 -g -r "$work/frames" | awk 'NR <= 5 {printf "%s%.0f ms (%.1f s)", (NR > 1 ? ", " : ""), $2, $1 / 1000}')
  over=$(awk -v g=$goal '$2 > g' "$work/frames" | wc -l)
  frames=$(wc -l <"$work/frames")
  echo "| $1 | $frames | $worst | $over (goal $goal ms) | $peak |"
}

echo "| screen | frames | worst five (at) | frames over the goal | peak RSS (MB) |"
echo "|---|---:|---|---:|---:|"
for size in "${sizes[@]}"; do journey "$size"; done
