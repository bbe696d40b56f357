#!/usr/bin/env bash
# Runs the fuzz targets built by the fuzz preset, one after another, each for SECONDS from its
# seed corpus (tests/fuzz/corpus/<target>, never written to) plus a work corpus of its own in
# build-fuzz/corpus/<target> that keeps what earlier runs found. A crash, leak or sanitizer report
# stops with the input in build-fuzz/artifacts/<target>/ and a non-zero exit.
#   tests/fuzz/run.sh SECONDS [TARGET…]      e.g. tests/fuzz/run.sh 3600 content
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$here/../../build-fuzz"
seconds="${1:?seconds per target}"
shift
targets=("$@")
((${#targets[@]})) || targets=(content download_name records addresses_dates portal_request)

declare -A dictionary=([content]=html.dict [records]=json.dict [portal_request]=http.dict)

for target in "${targets[@]}"; do
  binary="$build/tests/fuzz/fuzz_$target"
  work="$build/corpus/$target"
  artifacts="$build/artifacts/$target"
  mkdir -p "$work" "$artifacts"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=8192
           -print_final_stats=1 -artifact_prefix="$artifacts/")
  [ -z "${dictionary[$target]:-}" ] || options+=(-dict="$here/${dictionary[$target]}")
  echo "fuzz: $target for ${seconds}s"
  "$binary" "${options[@]}" "$work" "$here/corpus/$target" 2>"$build/fuzz_$target.log" || {
    echo "fuzz: $target FAILED; the log's end:" >&2
    tail -n 60 "$build/fuzz_$target.log" >&2
    exit 1
  }
  grep -E '^#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units|stat::average_exec_per_sec' \
    "$build/fuzz_$target.log" || true
done
echo "fuzz: every target ran ${seconds}s without a report"
