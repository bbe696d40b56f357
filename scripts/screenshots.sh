#!/usr/bin/env bash
# Renders every scene in tools/screenshot/scenes/ to screenshots/<scene>.png (offscreen).
# A scene may name its size in a first-line comment: // size: 1200x800
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
bash scripts/build.sh --target veltan-screenshot >/dev/null
mkdir -p screenshots
for scene in tools/screenshot/scenes/*.qml; do
  name="$(basename "$scene" .qml)"
  # Capitalised files are the components the scenes share (PeopleSample …), not scenes.
  [[ "$name" == [[:upper:]]* ]] && continue
  size="$(head -n1 "$scene" | sed -n 's|^// size: \([0-9]*\)x\([0-9]*\).*|\1 \2|p')"
  # shellcheck disable=SC2086
  build/tools/screenshot/veltan-screenshot "$scene" "screenshots/$name.png" $size
  echo "screenshots/$name.png"
done
