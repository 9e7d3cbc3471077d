#!/usr/bin/env bash
# Records a regression session: plays an action list in a window under a virtual X display with
# synthetic mouse events (xdotool), recording with --record from an empty data folder, then replays the
# recording headless and checks that it ends in the same save and the same last-frame screenshot.
#
#   tools/record-session.sh ACTIONS OUT [--seed N] [--start-time UNIX] [--game BINARY]
#
# ACTIONS holds one action a line, points on the 750 x 1334 design screen from its upper-left corner:
#   wait SECONDS          (a fraction is allowed)
#   tap X Y               press and release
#   drag X1 Y1 X2 Y2      press, move in ten steps over half a second, release
# Blank lines and lines starting with '#' are ignored. OUT names the results: OUT.session (the
# recording), OUT.settings.json (the session's save) and OUT.png (its last frame). The run ends 2 s after
# the last action, as a quit (SIGTERM). Every run uses TZ=UTC, as the replay tests do.
set -euo pipefail

usage() { echo "usage: tools/record-session.sh ACTIONS OUT [--seed N] [--start-time UNIX] [--game BINARY]" >&2; exit 2; }
[ $# -ge 2 ] || usage
actions=$1
out=$2
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
game="$root/build/debug/drivingschool"
seed=1
start=1718474400  # 2024-06-15 18:00 UTC: an evening
while [ $# -gt 0 ]; do
  case $1 in
    --seed) seed=$2; shift 2 ;;
    --start-time) start=$2; shift 2 ;;
    --game) game=$2; shift 2 ;;
    *) usage ;;
  esac
done
[ -f "$actions" ] || { echo "record-session: no action list $actions" >&2; exit 2; }
[ -x "$game" ] || { echo "record-session: no program $game (build it first)" >&2; exit 2; }
for tool in Xvfb xdotool cmp; do
  command -v "$tool" >/dev/null || { echo "record-session: $tool is missing (tools/install-deps.sh installs it)" >&2; exit 2; }
done
export TZ=UTC
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display number no server holds.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
export DISPLAY=":$display"

mkdir -p "$work/data" "$(dirname "$out")"
"$game" --record "$out.session" --seed "$seed" --start-time "$start" --data "$work/data" \
  --screenshot "$out.png" >"$work/game.log" 2>&1 &
game_pid=$!
for _ in $(seq 300); do grep -q "window open" "$work/game.log" && break; sleep 0.1; done
grep -q "window open" "$work/game.log" || { cat "$work/game.log" >&2; echo "record-session: no window" >&2; exit 1; }
window=$(xdotool search --sync --name drivingschool | head -1)
eval "$(xdotool getwindowgeometry --shell "$window")"  # WIDTH, HEIGHT

# A design-screen point in the window's pixels (the window shows the whole design screen).
at() { awk -v x="$1" -v y="$2" -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN { printf "%d %d", x * w / 750, y * h / 1334 }'; }
move() { xdotool mousemove --window "$window" $(at "$1" "$2"); }

while read -r verb a b c d; do
  case $verb in
    ''|'#'*) ;;
    wait) sleep "$a" ;;
    tap) move "$a" "$b"; xdotool mousedown 1; sleep 0.05; xdotool mouseup 1 ;;
    drag)
      move "$a" "$b"; xdotool mousedown 1
      for i in $(seq 10); do
        move "$(awk -v p="$a" -v q="$c" -v i="$i" 'BEGIN { print p + (q - p) * i / 10 }')" \
             "$(awk -v p="$b" -v q="$d" -v i="$i" 'BEGIN { print p + (q - p) * i / 10 }')"
        sleep 0.05
      done
      xdotool mouseup 1 ;;
    *) echo "record-session: $actions: unknown action '$verb'" >&2; exit 2 ;;
  esac
done <"$actions"
sleep 2
kill -TERM "$game_pid"
wait "$game_pid" || { cat "$work/game.log" >&2; echo "record-session: the window run failed" >&2; exit 1; }
game_pid=""
cat "$work/game.log"
cp "$work/data/settings.json" "$out.settings.json"

# The replay: headless, from an empty data folder, with nothing but the recording.
mkdir -p "$work/replay"
"$game" --headless --input "$out.session" --data "$work/replay" --screenshot "$work/replay.png"
cmp "$work/replay/settings.json" "$out.settings.json" || { echo "record-session: the replay's save differs" >&2; exit 1; }
cmp "$work/replay.png" "$out.png" || { echo "record-session: the replay's last frame differs" >&2; exit 1; }
echo "record-session: $out.session replays headless to the same save and last frame"
