#!/usr/bin/env bash
# Drawing into windows of other programs under a virtual display: /P leaves the still preview picture
# in a window a test program made and ends; the daemons' --window-id plays the moving water inside
# such a window, follows its size and ends on SIGTERM; an exported single-project .scr plays with /S
# and removes what it unpacked.
# Usage: screensaver_xvfb.sh STAGE_DIR HOST_WINDOW   (runs itself again inside xvfb-run)
set -euo pipefail
stage="$1" host="$2"
if [[ -z "${LV_INSIDE_XVFB:-}" ]]; then
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  export LUMIVALE_WINDIR="$work/settings" LV_WORK="$work" LV_INSIDE_XVFB=1 SDL_AUDIODRIVER=dummy
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -p "$LUMIVALE_WINDIR" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  "$stage/lvtool" catalog add "$stage/files/Sea Coast.lvp" >/dev/null
  unset QT_QPA_PLATFORM
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

fail() { echo "FAIL: $*" >&2; exit 1; }
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done' EXIT
window() { # WIDTH HEIGHT [after-ms W H]: a window of another program at 20,20; sets $win and $winpid
  "$host" "$@" >"$LV_WORK/id" &
  winpid=$!
  pids+=("$winpid")
  for _ in $(seq 50); do [[ -s "$LV_WORK/id" ]] && break; sleep 0.1; done
  win="$(cat "$LV_WORK/id")"
}
mean() { convert "$1" -crop "$2" +repage -format '%[fx:mean]' info:; }
changed() { # pixels that differ between two shots inside a crop
  convert "$1" -crop "$3" +repage "$LV_WORK/a.png"
  convert "$2" -crop "$3" +repage "$LV_WORK/b.png"
  compare -metric AE "$LV_WORK/a.png" "$LV_WORK/b.png" null: 2>&1 || true
}
ln -s "$stage/LVStudio" "$LV_WORK/Lumivale.scr"

# /P: the picture stays in the window after the program has ended.
window 320 240
timeout 20 "$LV_WORK/Lumivale.scr" /p "$win" || fail "/p $win did not end by itself with 0"
import -window root "$LV_WORK/preview.png"
m="$(mean "$LV_WORK/preview.png" 300x220+30+30)"
awk -v m="$m" 'BEGIN { exit !(m > 0.1) }' || fail "no preview picture in the window (mean $m)"
# Hexadecimal too; a window that is not there ends quietly; a word is a one-line error.
timeout 20 "$LV_WORK/Lumivale.scr" /p "$(printf '0x%x' "$win")" || fail "/p in hexadecimal"
kill "$winpid"; wait "$winpid" 2>/dev/null || true
timeout 20 "$LV_WORK/Lumivale.scr" /p "$win" || fail "/p of a window that has gone did not end quietly"
set +e
err="$("$LV_WORK/Lumivale.scr" /p abc 2>&1 >/dev/null)"; status=$?
set -e
[[ "$status" != 0 && "$(wc -l <<<"$err")" == 1 && "$err" == *"window id"* ]] ||
  fail "/p abc: status $status, '$err'"

# --window-id: the catalog player inside the window, at its size, following it; SIGTERM ends it.
window 320 240 4000 400 300
"$stage/LVStudio" --window-id "$win" 2>"$LV_WORK/hack.err" &
hack=$!
pids+=("$hack")
sleep 3
import -window root "$LV_WORK/h1.png"
sleep 0.4
import -window root "$LV_WORK/h2.png"
moved="$(changed "$LV_WORK/h1.png" "$LV_WORK/h2.png" 320x240+20+20)"
[[ "$moved" -gt 1000 ]] || fail "the water does not move inside the window ($moved pixels changed)"
sleep 2
size="$(xwininfo -tree -id "$win" | awk '/Lumivale Player/ { print $(NF-1) }')"
[[ "$size" == 400x300+0+0 ]] || fail "the player does not follow the window's size ($size)"
start=$(date +%s%N)
kill -TERM "$hack"
status=0; wait "$hack" || status=$?
echo "--window-id: ended $(( ($(date +%s%N) - start) / 1000000 )) ms after SIGTERM (status $status)"
[[ "$status" == 0 ]] || { cat "$LV_WORK/hack.err" >&2; fail "the hack ended with status $status"; }
kill "$winpid"

# An exported single-project screensaver plays by itself and removes its unpacked files.
"$stage/lvtool" export-saver "$stage/files/Forest River.lvp" "$LV_WORK/River.scr" --yes >/dev/null
chmod +x "$LV_WORK/River.scr"
"$LV_WORK/River.scr" /s 2>"$LV_WORK/river.err" &
river=$!
pids+=("$river")
sleep 4
ls "$XDG_RUNTIME_DIR/lumivale/River/"*/project.lvp >/dev/null || fail "River.scr unpacked nothing"
import -window root "$LV_WORK/r1.png"
sleep 0.4
import -window root "$LV_WORK/r2.png"
moved="$(changed "$LV_WORK/r1.png" "$LV_WORK/r2.png" 1024x768+0+0)"
[[ "$moved" -gt 1000 ]] || fail "River.scr /s shows no moving water ($moved pixels changed)"
xdotool key x
for _ in $(seq 50); do kill -0 "$river" 2>/dev/null || break; sleep 0.2; done
kill -0 "$river" 2>/dev/null && fail "River.scr did not end on a key"
[[ -z "$(ls -A "$XDG_RUNTIME_DIR/lumivale/River" 2>/dev/null)" ]] || fail "River.scr left files behind"
echo "screensaver windows: ok"
