#!/usr/bin/env bash
# Sets up, builds and runs every test (unit, QML, portal contract, end to end).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
bash scripts/setup.sh
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --preset default -j2 "$@"
