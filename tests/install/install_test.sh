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

# The desktop's files: menu entries, MIME types, icons, the screensaver theme, the XScreenSaver
# settings description and the hack where the daemons look for it.
share="$prefix/share"
for file in applications/lumivale-studio.desktop applications/lumivale-creator.desktop \
            applications/screensavers/lumivale.desktop mime/packages/lumivale.xml \
            xscreensaver/config/lumivale.xml icons/hicolor/scalable/apps/lumivale.svg \
            icons/hicolor/256x256/apps/lumivale.png icons/hicolor/48x48/mimetypes/application-x-lumivale-package.png; do
  [ -s "$share/$file" ] || { echo "missing share/$file"; exit 1; }
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$share/applications/"*.desktop "$share/applications/screensavers/lumivale.desktop" ||
    { echo "a desktop entry does not validate"; exit 1; }
fi
grep -q "^Exec=$prefix/libexec/xscreensaver/lumivale --root$" "$share/applications/screensavers/lumivale.desktop" ||
  { echo "the screensaver theme does not run the installed hack"; exit 1; }
[ "$(readlink -f "$prefix/libexec/xscreensaver/lumivale")" = "$(readlink -f "$program/LVStudio")" ] ||
  { echo "libexec/xscreensaver/lumivale does not lead to LVStudio"; exit 1; }
for file in LVStudio.dat images/Preview.bmp images/Default.ico; do
  [ -f "$program/$file" ] || { echo "missing $file in the program folder"; exit 1; }
done

# /INSTALL from the installed folder, for a user with a private home: the desktop's own tools take our
# MIME description, and the studio becomes the default for packages.
home="$prefix/home"
mkdir -p "$home"
HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" LUMIVALE_WINDIR="$home/settings" \
  QT_QPA_PLATFORM=offscreen "$prefix/bin/LVStudio" /INSTALL >"$prefix/install.txt" ||
  { echo "LVStudio /INSTALL failed"; cat "$prefix/install.txt"; exit 1; }
if command -v update-mime-database >/dev/null; then
  grep -q 'application/x-lumivale-package:\*\.lvi' "$home/.local/share/mime/globs2" ||
    { echo "the MIME database does not know *.lvi"; exit 1; }
fi
if command -v xdg-mime >/dev/null; then
  grep -q 'application/x-lumivale-package=lumivale-studio.desktop' "$home/.config/mimeapps.list" ||
    { echo "the studio is not the default for packages"; exit 1; }
fi
grep -q "files/.*\.lvp=" "$home/settings/Lumivale.ini" || { echo "/INSTALL did not seed the catalog"; exit 1; }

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
