#!/usr/bin/env bash
# Installs what is missing, builds and starts the game in a window; with no display, plays the demo headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh normal >/dev/null
bin=build/normal/app/dressup/dressup
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin" "$@"
fi
pics="${XDG_PICTURES_DIR:-$HOME/Pictures}/dressup"
echo "play: no display found; playing the demo headless (content/demo.txt)"
"$bin" --headless --script content/demo.txt --pictures-dir "$pics" "$@"
echo "play: screenshots written to $pics"
