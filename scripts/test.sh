#!/usr/bin/env bash
# Sets up, builds and runs every test (unit, QML, portal contract, end to end).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
bash scripts/setup.sh
bash scripts/build.sh
# The Debian packages: built, checked by lintian and the validators, unpacked and started.
bash scripts/package.sh --no-build
export QT_QPA_PLATFORM=offscreen
# Every test's result is reported before the fuzzers run, so a fuzz finding hides none of them;
# the script fails if either part does.
tests_status=0
ctest --preset default -j2 "$@" || tests_status=$?
# The fuzz targets (clang with ASan and UBSan), each from its corpus; VELTAN_FUZZ_SECONDS=0 skips.
if [ "${VELTAN_FUZZ_SECONDS:-30}" != 0 ]; then
  [ -f build-fuzz/build.ninja ] || cmake --preset fuzz >/dev/null
  cmake --build build-fuzz --target fuzzers
  tests/fuzz/run.sh "${VELTAN_FUZZ_SECONDS:-30}"
fi
exit "$tests_status"
