#!/usr/bin/env bash
# The program in a real X server:
#   x11_window_test.sh PROGRAM GRAB_WINDOW SHOT.png [DESKTOP_ENTRY]
# Starts its own Xvfb on a free display (no display of the caller is used),
# starts the program there and checks what only a real window shows: caption,
# window class (the desktop entry's StartupWMClass, when one is given), icon,
# client size, fixed size hints, stay-on-top state, and the position centred
# on the screen. Saves a screenshot to SHOT.png. Under QT_SCALE_FACTOR=N (a
# whole number) the window is N times the size.
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"

program=$1 grab=$2 shot=$3 desktop=${4:-}
scale=${QT_SCALE_FACTOR:-1}
readonly width=$((369 * scale)) height=$((251 * scale)) screen_w=1280 screen_h=800
SCREEN=${screen_w}x${screen_h}x24

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() {  # check WHAT EXPECTED ACTUAL
  if [[ "$2" == "$3" ]]; then echo "ok: $1"; else fail "$1: expected '$2', got '$3'"; fi
}

work=$(mktemp -d)
xvfb_pid='' app_pid=''
cleanup() {
  local status=$?
  set +e
  for pid in $app_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT

start_xvfb "$work" || exit 1
# No platform chosen: the program itself finds the X server.
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

"$program" </dev/null >"$work/program.log" 2>&1 &
app_pid=$!

window=''
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^Tessaron$' 2>/dev/null | head -n1 || true)
  [[ -n "$window" ]] && break
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
if [[ -z "$window" ]]; then
  cat "$work/program.log"
  echo "FAIL: no window named Tessaron appeared"
  exit 1
fi
sleep 0.5  # let the first paint finish before the screenshot

check "caption" '_NET_WM_NAME(UTF8_STRING) = "Tessaron"' "$(xprop -id "$window" _NET_WM_NAME)"
class=Dursoma
[[ -z $desktop ]] || class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
check "window class" "$class" "$(xprop -id "$window" WM_CLASS | sed -n 's/.*, "\(.*\)"$/\1/p')"

# _NET_WM_ICON: width, height, then the pixels, for each size.
xprop -id "$window" _NET_WM_ICON >"$work/icon" 2>&1 || true
icon=$(head -c 200 "$work/icon")
if [[ $icon == *"Icon ("*")"* ]]; then
  echo "ok: window icon $(grep -o 'Icon ([0-9]* x [0-9]*)' <<<"$icon" | head -n1)"
else
  fail "no window icon: $icon"
fi

info=$(xwininfo -id "$window")
field() { sed -n "s/^ *$1: *\([-0-9]*\).*/\1/p" <<<"$info"; }
check "client size" "${width}x${height}" "$(field Width)x$(field Height)"

hints=$(xprop -id "$window" WM_NORMAL_HINTS)
check "minimum size" "$width by $height" "$(sed -n 's/.*minimum size: //p' <<<"$hints")"
check "maximum size" "$width by $height" "$(sed -n 's/.*maximum size: //p' <<<"$hints")"

state=$(xprop -id "$window" _NET_WM_STATE)
if grep -q '_NET_WM_STATE_ABOVE' <<<"$state"; then echo "ok: stays on top"; else fail "not on top: $state"; fi

# Centred: the same margin on either side, to the pixel (to the scaled
# pixel: Qt places windows in unscaled ones).
x=$(field 'Absolute upper-left X') y=$(field 'Absolute upper-left Y')
dx=$(( (screen_w - width) - 2 * x )) dy=$(( (screen_h - height) - 2 * y ))
if (( dx >= -scale && dx <= scale && dy >= -scale && dy <= scale )); then
  echo "ok: centred at $x,$y"
else
  fail "not centred on ${screen_w}x${screen_h}: at $x,$y"
fi

mkdir -p "$(dirname "$shot")"
if "$grab" "$window" "$shot"; then echo "ok: screenshot $shot"; else fail "screenshot"; fi

kill -0 "$app_pid" 2>/dev/null || fail "the program ended by itself"
if (( failures > 0 )); then
  echo "program output:"; cat "$work/program.log"
  exit 1
fi
