#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that the program folder works from there:
# the layout, lvtool through its bin/ link, and the player started from the installed folder.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

program="$prefix/lib/lumivale"
for file in LVStudio lvtool; do
  [ -x "$program/$file" ] || { echo "missing program $file"; exit 1; }
  [ -L "$prefix/bin/$file" ] || { echo "missing link bin/$file"; exit 1; }
done
sample="$(ls "$program/files/"*.lvp | head -n 1)"
[ -f "$program/sounds/Default.wav" ] || { echo "missing sounds/Default.wav"; exit 1; }
for file in help/index.html help/studio.jpg WaveSetting.ini; do
  [ -f "$program/$file" ] || { echo "missing the studio's $file"; exit 1; }
done
"$prefix/bin/lvtool" info "$sample" | grep -q "\"title\"" || { echo "installed lvtool cannot read $sample"; exit 1; }

# The player runs from the installed folder on a private catalog until it is stopped.
settings="$prefix/settings"
mkdir -p "$settings"
export LUMIVALE_WINDIR="$settings" QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
"$prefix/bin/lvtool" catalog add "$sample" >/dev/null
status=0
timeout -k 2 3 "$prefix/bin/LVStudio" /S >/dev/null 2>&1 || status=$?
if [ "$status" -ne 124 ] && [ "$status" -ne 137 ]; then
  echo "installed LVStudio /S ended by itself with status $status"
  exit 1
fi
echo "installed program folder works"
