#!/usr/bin/env bash
# LVStudio PROJECT.lvp under a virtual display, on a private settings folder: the studio opens the
# project, a mouse stroke paints water, Ctrl+S saves it (lvtool info shows the mask counts changed),
# and Ctrl+Z then Ctrl+S bring the counts back.
# Usage: studio_xvfb.sh STAGE_DIR [SCREENSHOT.png]   (runs itself again inside xvfb-run)
set -euo pipefail
stage="$1"
if [[ -z "${LV_INSIDE_XVFB:-}" ]]; then
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  export LUMIVALE_WINDIR="$work/settings" LV_WORK="$work" LV_INSIDE_XVFB=1 SDL_AUDIODRIVER=dummy
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -p "$LUMIVALE_WINDIR" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  cp "$stage/files/Sea Coast.lvp" "$work/sample.lvp"
  unset QT_QPA_PLATFORM
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi

fail() { echo "FAIL: $*" >&2; exit 1; }
project="$LV_WORK/sample.lvp"
counts() { "$stage/lvtool" info "$project" | tr -d ' \n' | grep -o '"counts":\[[0-9,]*\]'; }
before="$(counts)"
"$stage/LVStudio" "$project" &
studio=$!
trap 'kill "$studio" 2>/dev/null || true' EXIT
window=""
for _ in $(seq 120); do
  window="$(xdotool search --name '^Lumivale Studio - sample.lvp' 2>/dev/null | head -n 1)" && [[ -n "$window" ]] && break
  sleep 0.5
done
[[ -n "$window" ]] || fail "no studio window with the project"
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")" # WIDTH, HEIGHT, X, Y
xdotool windowfocus --sync "$window" 2>/dev/null || true

# A stroke with the left button across the middle of the picture (the picture is centred).
cx=$((X + WIDTH / 2)) cy=$((Y + HEIGHT / 2 + 40))
xdotool mousemove --sync $((cx - 250)) "$cy" mousedown 1
for step in $(seq 1 10); do xdotool mousemove --sync $((cx - 250 + step * 50)) "$cy"; sleep 0.05; done
xdotool mouseup 1
sleep 0.5
[[ -n "${2:-}" ]] && import -window root "$2"
xdotool key --clearmodifiers ctrl+s
sleep 1
after="$(counts)"
[[ "$after" != "$before" ]] || fail "the stroke did not reach the saved mask: $after"

xdotool key --clearmodifiers ctrl+z
sleep 0.5
xdotool key --clearmodifiers ctrl+s
sleep 1
[[ "$(counts)" == "$before" ]] || fail "undo and save did not restore the mask: $(counts), was $before"

# Nothing unsaved is left, so closing asks nothing and the program ends.
xdotool key --clearmodifiers ctrl+q
for _ in $(seq 40); do kill -0 "$studio" 2>/dev/null || break; sleep 0.25; done
kill -0 "$studio" 2>/dev/null && fail "Ctrl+Q did not end the studio"
echo "studio: stroke saved ($before -> $after), undone and saved again, closed"
