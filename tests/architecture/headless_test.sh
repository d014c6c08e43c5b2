#!/usr/bin/env bash
# The layers below the windows stay headless: no Qt header in platform/, engine/, formats/, playback/,
# skin/, export/, studio/desktop/, nor in the headless code directly in creator/ and saver/ (their windows
# live in ui/ sub-folders).
set -euo pipefail
cd "$1"
folders=(platform engine formats playback skin export studio/desktop)
hits=$( { grep -rlE '#include\s*<Q' "${folders[@]}" 2>/dev/null || true
          grep -lE '#include\s*<Q' creator/*.{h,cpp} saver/*.{h,cpp} 2>/dev/null || true; } )
if [ -n "$hits" ]; then
  echo "Qt headers below the windows:"
  echo "$hits"
  exit 1
fi
echo "headless layers include no Qt header"
