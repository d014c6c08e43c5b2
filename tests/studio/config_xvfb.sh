#!/usr/bin/env bash
# LVStudio /C under a virtual display, on a private settings folder whose catalog holds three sample
# projects and one that no longer exists: the window is titled "Lumivale Player", the missing entry is
# gone from Lumivale.ini, a project added with lvtool and announced with "lvtool catalog refresh"
# becomes the last row of the open dialog (lParam 98 changes nothing), and Enter (OK) stores the
# settings.
# Usage: config_xvfb.sh STAGE_DIR [SCREENSHOT.png]   (runs itself again inside xvfb-run)
set -euo pipefail
stage="$1"
if [[ -z "${LV_INSIDE_XVFB:-}" ]]; then
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  export LUMIVALE_WINDIR="$work/settings" LV_WORK="$work" LV_INSIDE_XVFB=1 SDL_AUDIODRIVER=dummy
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -p "$LUMIVALE_WINDIR" "$XDG_RUNTIME_DIR" "$work/projects" && chmod 700 "$XDG_RUNTIME_DIR"
  for sample in "$stage"/files/*.lvp; do cp "$sample" "$work/projects/"; done
  cp "$work/projects/Sea Coast.lvp" "$work/projects/Gone.lvp"
  for project in "$work/projects/"*.lvp; do "$stage/lvtool" catalog add "$project" >/dev/null; done
  rm "$work/projects/Gone.lvp"
  cp "$stage/files/Sea Coast.lvp" "$work/Later.lvp"
  unset QT_QPA_PLATFORM
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi

fail() { echo "FAIL: $*" >&2; exit 1; }
ini="$LUMIVALE_WINDIR/Lumivale.ini"
lines() { tr -d '\r' <"$ini"; } # the settings file ends its lines with CR LF
"$stage/LVStudio" /C &
dialog=$!
trap 'kill "$dialog" 2>/dev/null || true' EXIT
window=""
for _ in $(seq 120); do
  window="$(xdotool search --name '^Lumivale Player$' 2>/dev/null | head -n 1)" && [[ -n "$window" ]] && break
  sleep 0.5
done
[[ -n "$window" ]] || fail "no window titled Lumivale Player"
sleep 1
lines | grep -q "Gone.lvp" && fail "the missing project is still in Lumivale.ini"
[[ "$("$stage/lvtool" catalog list | wc -l)" == 3 ]] || fail "the catalog does not hold the three samples"

# A project added from outside, then the refresh message: the open dialog shows it as a fourth row
# (the thumbnail of row 4 of the grid appears where the grid was empty).
row4() { # the thumbnail place of the fourth row, cut from a picture of the dialog
  import -window "$window" "$LV_WORK/dialog.png"
  convert "$LV_WORK/dialog.png" -crop 80x60+40+234 +repage "$1"
}
differs() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
row4 "$LV_WORK/before.png"
"$stage/lvtool" catalog add "$LV_WORK/Later.lvp" >/dev/null
lines | grep -q "Later.lvp=$" || fail "catalog add did not write the entry"
"$stage/lvtool" catalog refresh --lparam 98 | grep -q "sent" || fail "the refresh found no dialog"
sleep 1.5
row4 "$LV_WORK/ignored.png"
"$stage/lvtool" catalog refresh | grep -q "sent" || fail "the refresh found no dialog"
sleep 1.5
row4 "$LV_WORK/after.png"
[[ -n "${2:-}" ]] && import -window root "$2"
[[ "$(differs "$LV_WORK/before.png" "$LV_WORK/ignored.png")" == 0 ]] || fail "lParam 98 changed the list"
(( $(differs "$LV_WORK/before.png" "$LV_WORK/after.png") > 1000 )) || fail "the refreshed project is not the fourth row"

# Enter is OK: every setting is stored, and every row's flag as the dialog holds it.
xdotool windowfocus --sync "$window"
xdotool key Return
for _ in $(seq 40); do kill -0 "$dialog" 2>/dev/null || break; sleep 0.25; done
kill -0 "$dialog" 2>/dev/null && fail "Enter did not close the dialog"
lines | grep -q "Later.lvp=$" || fail "OK changed the flag the row was added with: $(lines)"
for key in STRETCH RANDOM DURATION SPEED SOUND ZOOM ZOOMDURATION LIVINGZOOM RUN PROPORTIONAL \
           "TRANSITION EFFECT" AUTOWALLPAPER; do
  lines | grep -q "^$key=" || fail "OK did not store $key"
done
echo "configuration dialog: title, dead entry dropped, refresh and OK all work"
