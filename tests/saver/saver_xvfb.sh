#!/usr/bin/env bash
# A screensaver built with lvtool build (two pictures, two water projects, music, a shipped skin) under
# a virtual 1920x1080 display: /S shows a water project full screen, its water moves, the item changes
# after Duration, a key ends it and the work folder is gone; /C shows the skin's MainWindow with the
# thumbnails, and Open setting + OK writes the settings file beside the program; /P and the hack
# protocol draw into a window of another program, SIGTERM ends the hack and deletes the unpacked files;
# a damaged file is refused before anything is unpacked.
# Usage: saver_xvfb.sh STAGE_DIR PREVIEW_HOST   (runs itself again inside xvfb-run)
set -euo pipefail
stage="$1" host="$2" self="$(readlink -f "$0")"
if [[ -z "${LV_INSIDE_XVFB:-}" ]]; then
  work="$(mktemp -d)"
  [[ -n "${LV_KEEP:-}" ]] || trap 'rm -rf "$work"' EXIT; echo "work: $work"
  export LUMIVALE_WINDIR="$work/settings" LV_WORK="$work" LV_INSIDE_XVFB=1 SDL_AUDIODRIVER=dummy
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -p "$LUMIVALE_WINDIR" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  cd "$work"
  convert -size 1600x600 gradient:red-blue Red.jpg
  convert -size 800x600 gradient:green-yellow Green.bmp
  convert -size 320x240 xc:'#3060C0' Preview.jpg
  cp "$(ls "$stage"/sounds/* | head -1)" Music.wav
  "$stage/lvtool" lvc create Sea.lvc --name "Sea Shore" --company Us --picture Red.jpg --picture Green.bmp \
    --project "$stage/files/Sea Coast.lvp" --project "$stage/files/Mountain Lake.lvp" --music Music.wav \
    --preview Preview.jpg --skin "$stage/GUI/Classic.lui" --mode 1 --duration 6 --target "$work/Sea.scr" >/dev/null
  "$stage/lvtool" build Sea.lvc 2>/dev/null
  "$stage/lvtool" lvc create Plain.lvc --name Plain --picture Red.jpg --skin "$stage/GUI/Night.lui" \
    --target "$work/Plain.scr" >/dev/null
  "$stage/lvtool" build Plain.lvc 2>/dev/null
  unset QT_QPA_PLATFORM
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$self" "$@"
fi

fail() { echo "FAIL: $*" >&2; exit 1; }
cd "$LV_WORK"
saver="$LV_WORK/Sea.scr" unpacked="$XDG_RUNTIME_DIR/lumivale/Sea"
shot() { import -window root "$1"; }
waitfor() { # a window title
  for _ in $(seq 120); do xdotool search --name "$1" >/dev/null 2>&1 && return 0; sleep 0.5; done
  fail "no window named $1"
}
ends() { # pid seconds
  for _ in $(seq $(( $2 * 10 ))); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  kill "$1"; return 1
}
changed() { # shot1 shot2 crop: differing pixels
  convert "$1" -crop "$3" +repage a.png; convert "$2" -crop "$3" +repage b.png
  compare -metric AE a.png b.png null: 2>&1 || true
}

# /C: the skin's main window with one thumbnail per item; Open setting, then OK in the dialog.
"$saver" /C 2>config.err &
pid=$!
waitfor "Sea Shore"
sleep 2
shot config.png
[[ -d "$unpacked" ]] || fail "/C did not unpack into $unpacked"
xdotool search --name "Sea Shore" windowactivate --sync >/dev/null 2>&1 || true
# The window (600 x 420) is centred; Open setting lies at (483, 287) inside it.
xdotool mousemove 1143 617 click 1
waitfor "^Settings$"
sleep 1
shot settings.png
xdotool key Return
for _ in $(seq 40); do [[ -f Sea.ini ]] && break; sleep 0.25; done
[[ -f Sea.ini ]] || fail "OK in the settings dialog wrote no Sea.ini"
for key in ImageSize=1 ImageMode=1 Speed=10 Sound=1 Music=1 Transition=1 Duration=6; do
  grep -q "^$key"$'\r'"$" Sea.ini || { cat Sea.ini; fail "Sea.ini lacks $key"; }
done
kill -TERM "$pid"
ends "$pid" 10 || fail "/C did not end on SIGTERM"
[[ ! -e "$unpacked" ]] || fail "the work folder stayed after /C"
grep -q "^Index=0" Sea.ini || fail "closing /C wrote no Index"
# The thumbnails: four tiles with pictures in the strip (the first red, the second green).
tile="$(convert config.png -crop 80x60+1045+421 -format '%[fx:mean.r]' info:)"
awk -v m="$tile" 'BEGIN { exit !(m > 0.4) }' || fail "the first thumbnail is not the red picture ($tile)"

# /S with only the two water projects ticked: full screen, moving water, a change after Duration.
printf '[Setting]\r\nImageMode=2\r\nDuration=6\r\nTransition=0\r\n[Files]\r\n0=\r\n1=\r\n' >Sea.ini
LV_SAVER_STATS=1 "$saver" /S 2>show.err &
pid=$!
waitfor fmLVScrSvr
sleep 2.5
shot s1.png
sleep 0.4
shot s2.png
corner="$(convert s1.png -crop 20x20+0+0 -format '%[fx:maxima.r+maxima.g+maxima.b]' info:)"
[[ "$corner" != 0 ]] || fail "the first item does not fill the screen"
water="$(changed s1.png s2.png 1920x1080+0+0)"
awk -v w="$water" 'BEGIN { exit !(w > 1000) }' || fail "the water did not move ($water pixels)"
# The next project is loaded and fitted when the time is up (slow in a sanitizer build): look for a
# while after Duration.
sleep 5
other=0
for _ in $(seq 20); do
  shot s3.png
  other="$(changed s1.png s3.png 1920x1080+0+0)"
  awk -v o="$other" 'BEGIN { exit !(o > 500000) }' && break
  sleep 1
done
awk -v o="$other" 'BEGIN { exit !(o > 500000) }' || fail "the item did not change after Duration ($other)"
[[ -d "$unpacked" ]] || fail "/S did not unpack"
xdotool key x
ends "$pid" 10 || fail "a key did not end /S"
wait "$pid" || fail "/S ended with status $?"
[[ ! -e "$unpacked" ]] || fail "the work folder stayed after /S"
echo "show: $(grep '^saver:' show.err || true)"

# /P and the hack protocol into a window of another program.
"$host" 40000 >host.id &
hostpid=$!
for _ in $(seq 40); do [[ -s host.id ]] && break; sleep 0.25; done
wid="$(cat host.id)"
"$saver" /p "$wid" 2>preview.err &
pid=$!
sleep 3
import -window "$wid" preview.png
blue="$(convert preview.png -format '%[fx:mean.b-mean.r]' info:)"
awk -v b="$blue" 'BEGIN { exit !(b > 0.3) }' || fail "/P drew no preview picture ($blue)"
[[ ! -e "$unpacked" ]] || fail "/P left the unpacked files"
kill -TERM "$pid"
ends "$pid" 10 || fail "/P did not end on SIGTERM"
# Without a preview picture /P draws nothing and ends by itself, leaving nothing unpacked.
"$LV_WORK/Plain.scr" /p "$wid" 2>plain.err &
pid=$!
ends "$pid" 20 || fail "/P without a preview picture did not end"
wait "$pid" || fail "/P without a preview picture ended with status $?"
[[ ! -e "$XDG_RUNTIME_DIR/lumivale/Plain" ]] || fail "/P without a preview picture left files"

XSCREENSAVER_WINDOW="$wid" "$saver" --root 2>hack.err &
pid=$!
sleep 3
[[ -d "$unpacked" ]] || fail "the hack did not unpack"
import -window "$wid" hack.png
start=$(date +%s%N)
kill -TERM "$pid"
ends "$pid" 5 || fail "the hack did not end on SIGTERM"
echo "hack ended $(( ($(date +%s%N) - start) / 1000000 )) ms after SIGTERM"
[[ ! -e "$unpacked" ]] || fail "the work folder stayed after the hack"
xwininfo -id "$wid" >/dev/null 2>&1 || fail "the host window went with the hack"
kill "$hostpid" 2>/dev/null || true

# A file cut short: refused before unpacking, with a status and a line on stderr under the daemon.
head -c $(( $(stat -c %s "$saver") - 5000 )) "$saver" >Cut.scr && chmod +x Cut.scr
status=0
"$LV_WORK/Cut.scr" --root 2>cut.err || status=$?
[[ $status != 0 ]] || fail "the damaged file ended with status 0"
grep -q "This screensaver file is damaged or incomplete." cut.err || fail "no message for the damaged file"
[[ ! -e "$XDG_RUNTIME_DIR/lumivale/Cut" ]] || fail "the damaged file was unpacked"
echo "saver under xvfb: all checks passed"
