#!/usr/bin/env bash
# Installs what is needed, builds, shows what is inside each bundled sample project, renders a few
# frames of each, writes a short looping GIF of one, and plays them full screen with LVStudio /S from
# a private settings folder (any key or mouse move ends the show).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build"
stage="$build/stage/lib/lumivale"
frames="$build/demo-frames"
for project in "$stage"/files/*.lvp; do
  name="$(basename "$project" .lvp)"
  echo "== $name"
  "$stage/lvtool" info "$project"
  "$stage/lvtool" render "$project" --frames 30 --seed 1 --format png --output "$frames/${name// /_}"
done
echo "== 30 frames of each sample are in $frames"
loop="$build/demo-loop.gif"
"$stage/lvtool" export-video "$stage/files/Sea Coast.lvp" "$loop" --seconds 4 --fps 15 --size 480x320 --seed 1
echo "== a seamless 4-second loop of Sea Coast is $loop (docs/export.md shows it)"

# A settings folder of the demo's own, so that the user's Lumivale.ini stays as it is.
demo="$(mktemp -d "${TMPDIR:-/tmp}/lumivale-demo.XXXXXX")"
trap 'rm -rf "$demo"' EXIT
export LUMIVALE_WINDIR="$demo"
# The show plays copies, so that "S" (save the speeds) leaves the build folder's samples as they are.
mkdir -p "$demo/files"
cp "$stage"/files/*.lvp "$demo/files/"
for project in "$demo"/files/*.lvp; do
  "$stage/lvtool" catalog add "$project"
done
"$stage/lvtool" config set DURATION 12
"$stage/lvtool" config set ZOOMDURATION 1
"$stage/lvtool" config set PATH "$stage/"
echo "== catalog in $demo/Lumivale.ini"
"$stage/lvtool" catalog list

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display here (neither DISPLAY nor WAYLAND_DISPLAY is set): not starting the full-screen player."
  echo "On a desktop, run: LUMIVALE_WINDIR=<folder> $stage/LVStudio /S"
  exit 0
fi
echo "== LVStudio /S: projects change every 12 seconds; F1 shows the keys; any other key or a mouse move ends it"
"$stage/LVStudio" /S
