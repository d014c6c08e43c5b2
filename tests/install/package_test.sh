#!/usr/bin/env bash
# cpack -G DEB in the build: the package's file list holds the program folder, the bin/ links, the
# desktop, MIME, icon and screensaver files, and its dependencies come from the libraries we link.
set -euo pipefail
build="$1"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
command -v dpkg-shlibdeps >/dev/null || { echo "dpkg-dev is not installed (scripts/setup.sh): skipped"; exit 0; }
(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log") || { cat "$out/cpack.log"; exit 1; }
deb="$(ls "$out"/lumivale_*.deb)"
# The path is everything after the time column (names may hold blanks); a link's target goes.
dpkg-deb -c "$deb" >"$out/list"
awk '{ $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' "$out/list" |
  sed -e 's|^\./||' -e 's| -> .*||' >"$out/files"
for file in usr/lib/lumivale/LVStudio usr/lib/lumivale/LVStudio.dat usr/lib/lumivale/lvtool \
            usr/lib/lumivale/images/Preview.bmp usr/lib/lumivale/images/Default.ico usr/bin/LVStudio usr/libexec/xscreensaver/lumivale \
            usr/share/applications/lumivale-studio.desktop usr/share/applications/lumivale-creator.desktop \
            usr/share/applications/screensavers/lumivale.desktop usr/share/mime/packages/lumivale.xml \
            usr/share/xscreensaver/config/lumivale.xml usr/share/icons/hicolor/scalable/apps/lumivale.svg \
            usr/share/icons/hicolor/48x48/apps/lumivale.png \
            usr/share/icons/hicolor/256x256/mimetypes/application-x-lumivale-project.png; do
  grep -qx "$file" "$out/files" || { echo "the package lacks $file"; exit 1; }
done
grep -q '^usr/lib/lumivale/files/.*\.lvp$' "$out/files" || { echo "the package lacks the sample projects"; exit 1; }
depends="$(dpkg-deb -f "$deb" Depends)"
for library in libqt6widgets6 libjpeg62-turbo libsdl2-mixer-2.0-0 libxcb1; do
  [[ "$depends" == *"$library"* ]] || { echo "Depends lacks $library: $depends"; exit 1; }
done
# The hack entry the daemons run leads to the studio inside the package.
grep -q 'usr/libexec/xscreensaver/lumivale -> ../../lib/lumivale/LVStudio' "$out/list" ||
  { echo "the hack link is wrong"; exit 1; }
echo "package $(basename "$deb") holds what it should"
