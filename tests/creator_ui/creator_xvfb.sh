#!/usr/bin/env bash
# LVCreator under a virtual display: "LVCreator Show.lvc" on a project of two sample water projects,
# two pictures and a shipped skin; Next walks to the Build page, Alt+B builds, and the screensaver
# written is byte-identical to what "lvtool build" makes from the same project and template;
# LVCreator.ini then lists Show.lvc first. With SHOTS_DIR, a picture of every page, the progress and
# the result window is saved there.
# Usage: creator_xvfb.sh STAGE_DIR [SHOTS_DIR]   (runs itself again inside xvfb-run)
set -euo pipefail
stage="$1"
if [[ -z "${LV_INSIDE_XVFB:-}" ]]; then
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  export LUMIVALE_WINDIR="$work/settings" LV_WORK="$work" LV_INSIDE_XVFB=1 SDL_AUDIODRIVER=dummy
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -p "$LUMIVALE_WINDIR" "$XDG_RUNTIME_DIR" "$work/program/GUI" "$work/media" "$work/out" "$work/tool"
  chmod 700 "$XDG_RUNTIME_DIR"
  # The creator finds its template beside itself: a program folder of its own, with the staged
  # runtime when there is one and a stand-in otherwise.
  cp "$stage/LVCreator" "$work/program/"
  cp "$stage/GUI/"*.lui "$work/program/GUI/"
  if [[ -f "$stage/LVCreatorPro.dat" ]]; then cp "$stage/LVCreatorPro.dat" "$work/program/"
  else printf '\177ELF stand-in runtime for the build test' >"$work/program/LVCreatorPro.dat"; fi
  mkdir -p "$work/program/images" && convert -size 32x32 xc:steelblue "$work/program/images/Default.ico"
  cp "$stage/files/Sea Coast.lvp" "$stage/files/Forest River.lvp" "$work/media/"
  convert -size 64x48 gradient:navy-skyblue "$work/media/Dawn.jpg"
  convert -size 40x30 xc:seagreen "BMP3:$work/media/Field.bmp"
  "$stage/lvtool" lvc create "$work/Show.lvc" --name "Show" --company "Firm" \
    --project "$work/media/Sea Coast.lvp" --picture "$work/media/Dawn.jpg" \
    --checked "$work/media/Forest River.lvp" --picture "$work/media/Field.bmp" \
    --skin "$work/program/GUI/Classic.lui" --target "$work/out/Show.scr" \
    --icon "$work/program/images/Default.ico" >/dev/null
  # Both builds look up the water projects' sounds in the same studio folder.
  printf '[CONFIG]\r\nPATH=%s\r\n' "$stage" >"$LUMIVALE_WINDIR/Lumivale.ini"
  unset QT_QPA_PLATFORM
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

fail() { echo "FAIL: $*" >&2; exit 1; }
shots="${2:-}"
shot() { [[ -n "$shots" ]] && import -window root -crop "${3:-680x580+0+0}" +repage "$shots/$1.png" || true; }
"$LV_WORK/program/LVCreator" "$LV_WORK/Show.lvc" &
creator=$!
trap 'kill "$creator" 2>/dev/null || true' EXIT
window=""
for _ in $(seq 120); do
  window="$(xdotool search --name '^Lumivale Screensaver Creator$' 2>/dev/null | head -n 1)" && [[ -n "$window" ]] && break
  sleep 0.5
done
[[ -n "$window" ]] || fail "no window titled Lumivale Screensaver Creator"
xdotool windowmove --sync "$window" 0 0
sleep 1.5
xdotool windowfocus --sync "$window"
shot creator-general
for page in images settings user-interface preview build; do
  xdotool key --window "$window" alt+Right
  sleep 1.2
  shot "creator-$page"
done

xdotool key --window "$window" alt+b
sleep 0.4
shot creator-build-progress
for _ in $(seq 120); do [[ -f "$LV_WORK/out/Show.scr" ]] && break; sleep 0.5; done
[[ -f "$LV_WORK/out/Show.scr" ]] || fail "the creator wrote no screensaver"
sleep 1.5
shot creator-build-done

"$stage/lvtool" build "$LV_WORK/Show.lvc" --creator-dir "$LV_WORK/program" --target "$LV_WORK/tool/Show.scr" >/dev/null \
  || fail "lvtool build failed"
[[ -n "${LV_KEEP:-}" ]] && cp -r "$LV_WORK/out" "$LV_WORK/tool" "$LV_KEEP/"
cmp "$LV_WORK/out/Show.scr" "$LV_WORK/tool/Show.scr" || fail "the creator's screensaver differs from lvtool build's"

first="$(tr -d '\r' <"$LUMIVALE_WINDIR/LVCreator.ini" | sed -n 2p)"
[[ "$first" == "$LV_WORK/Show.lvc=" ]] || fail "LVCreator.ini does not list Show.lvc first: $(cat "$LUMIVALE_WINDIR/LVCreator.ini")"

# Return closes the result window; Ctrl+Q ends the program (nothing changed, so nothing is asked).
done_window="$(xdotool search --name '^Build$' 2>/dev/null | head -n 1)" || true
[[ -n "$done_window" ]] || fail "no result window"
xdotool windowfocus --sync "$done_window"
xdotool key Return 2>/dev/null || true
sleep 0.5
xdotool search --name '^Build$' >/dev/null 2>&1 && fail "Return did not close the result window"
xdotool windowfocus --sync "$window"
xdotool key ctrl+q 2>/dev/null || true
for _ in $(seq 40); do kill -0 "$creator" 2>/dev/null || break; sleep 0.25; done
kill -0 "$creator" 2>/dev/null && fail "Ctrl+Q did not end the creator"
echo "creator: pages walked, built screensaver equals lvtool build's, recent list and Ctrl+Q right"
