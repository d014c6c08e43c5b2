#!/usr/bin/env bash
# The real screensaver daemon: after LVStudio /SETSCREENSAVER with a private HOME, XScreenSaver runs
# Lumivale when activated, the water moves on screen, and deactivating ends our process. The daemon
# launches no hacks as root, so as root the test runs it as an unprivileged user of its own.
# Usage: xscreensaver_daemon.sh STAGE_DIR   (runs itself again inside xvfb-run)
set -euo pipefail
stage="$1"
if ! command -v xscreensaver >/dev/null; then
  echo "xscreensaver is not installed (scripts/setup.sh installs it): skipped"
  exit 0
fi
if [[ -z "${LV_INSIDE_XVFB:-}" ]]; then
  work="$(mktemp -d)"
  chmod 755 "$work"
  trap 'rm -rf "$work"' EXIT
  export LV_WORK="$work" LV_INSIDE_XVFB=1
  unset QT_QPA_PLATFORM
  # No access control on the virtual display: the test's user is another one than the server's.
  exec xvfb-run -a -s "-screen 0 1024x768x24 -ac" "$0" "$@"
fi

fail() { echo "FAIL: $*" >&2; [[ -f "$LV_WORK/home/daemon.log" ]] && tail -20 "$LV_WORK/home/daemon.log" >&2; exit 1; }
user="$(id -un)"
if [[ "$(id -u)" == 0 ]]; then
  user=lvsaver
  id -u "$user" >/dev/null 2>&1 || useradd --system --no-create-home --shell /bin/sh "$user"
fi
home="$LV_WORK/home"
mkdir -p "$home/settings" "$home/runtime"
chmod 700 "$home/runtime"
[[ "$(id -u)" == 0 ]] && chown -R "$user" "$home"
# The checkout may sit in a folder the test's user cannot enter: then it runs a copy of the programs.
if [[ "$(id -u)" == 0 ]] && ! runuser -u "$user" -- test -x "$stage/LVStudio"; then
  cp -al "$stage" "$LV_WORK/stage" 2>/dev/null || cp -a "$stage" "$LV_WORK/stage"
  chmod -R a+rX "$LV_WORK/stage"
  stage="$LV_WORK/stage"
fi
as_user() {
  local run=()
  [[ "$(id -u)" == 0 ]] && run=(runuser -u "$user" --)
  "${run[@]}" env -i PATH=/usr/bin:/bin HOME="$home" DISPLAY="$DISPLAY" LUMIVALE_WINDIR="$home/settings" \
    XDG_RUNTIME_DIR="$home/runtime" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
    LSAN_OPTIONS="${LSAN_OPTIONS:-}" "$@"
}
shots() { # two screenshots 0.4 s apart: how many pixels differ
  import -window root "$LV_WORK/s1.png"
  sleep 0.4
  import -window root "$LV_WORK/s2.png"
  compare -metric AE "$LV_WORK/s1.png" "$LV_WORK/s2.png" null: 2>&1 || true
}

as_user "$stage/lvtool" catalog add "$stage/files/Sea Coast.lvp" >/dev/null
as_user "$stage/LVStudio" /SETSCREENSAVER >"$LV_WORK/set.txt" || fail "/SETSCREENSAVER failed"
grep -q "XScreenSaver" "$LV_WORK/set.txt" || fail "/SETSCREENSAVER did not register with XScreenSaver"
grep -q '"Lumivale"' "$home/.xscreensaver" || fail "no Lumivale entry in ~/.xscreensaver"

as_user xscreensaver --no-splash --verbose --log "$home/daemon.log" &
daemon=$!
trap 'as_user xscreensaver-command -exit >/dev/null 2>&1 || kill $daemon 2>/dev/null || true' EXIT
for _ in $(seq 50); do as_user xscreensaver-command -time >/dev/null 2>&1 && break; sleep 0.2; done
as_user xscreensaver-command -activate >/dev/null || fail "the daemon did not take -activate"
ours=""
for _ in $(seq 60); do
  ours="$(pgrep -u "$user" -f 'Lumivale.scr --root' || true)"
  [[ -n "$ours" ]] && break
  sleep 0.25
done
[[ -n "$ours" ]] || fail "the daemon did not start Lumivale"
sleep 4 # the project loads and fits
moved="$(shots)"
[[ "$moved" -gt 1000 ]] || fail "no moving water on screen ($moved pixels changed)"
cp "$LV_WORK/s2.png" "${LV_SHOT:-/dev/null}" 2>/dev/null || true
as_user xscreensaver-command -deactivate >/dev/null || fail "the daemon did not take -deactivate"
for _ in $(seq 50); do
  pgrep -u "$user" -f 'Lumivale.scr --root' >/dev/null || break
  sleep 0.2
done
pgrep -u "$user" -f 'Lumivale.scr --root' >/dev/null && fail "our process still runs after -deactivate"
echo "xscreensaver daemon: ok ($moved pixels of moving water)"
