#!/usr/bin/env bash
# The game's menu in a real window under Xvfb at four sizes, put together in one picture
# (window-sizes.png): the same letterbox at every shape, nothing stretched.
#
#   docs/screenshots/window_sizes.sh BUILD/tilly [OUT_DIR]
#
# Needs Debian's xvfb, x11-utils and imagemagick; pngquant, when present, makes it smaller.
set -euo pipefail
exe="$(realpath "${1:?usage: window_sizes.sh BUILD/tilly [OUT_DIR]}")"
out="${2:-$(dirname "$0")}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

sizes=(960x640 1280x720 1024x768 2048x1536)
for size in "${sizes[@]}"; do
  # Seed 2 brings no rating prompt; the wait passes the logo and lets the menu's buttons in
  # (longer for the big window, which Xvfb's software drawing makes slow).
  wait=15
  [ "$size" = 2048x1536 ] && wait=30
  xvfb-run -a -s "-screen 0 2048x1536x24" bash -c '
    SDL_AUDIODRIVER=dummy "$1" --quiet --seed 2 --clock 10:30 --screen "$2" & pid=$!
    sleep "$4"
    geometry=$(xwininfo -name Tilly | awk "/Absolute upper-left X/{x=\$4} /Absolute upper-left Y/{y=\$4}
      /Width:/{w=\$2} /Height:/{h=\$2} END{print w \"x\" h \"+\" x \"+\" y}")
    import -window root "$3/root.png"
    convert "$3/root.png" -crop "$geometry" +repage "$3/$2.png"
    kill $pid; wait $pid || true' _ "$exe" "$size" "$work" "$wait"
done

files=()
for size in "${sizes[@]}"; do files+=("$work/$size.png"); done
montage -label '%t pixels' "${files[@]}" -geometry 480x360+12+8 -tile 2x2 -background white \
  -font DejaVu-Sans -pointsize 18 "$out/window-sizes.png"
if command -v pngquant >/dev/null; then
  pngquant --quality 80-95 --speed 1 --force --output "$out/window-sizes.png" "$out/window-sizes.png"
fi
echo "window_sizes: $out/window-sizes.png"
