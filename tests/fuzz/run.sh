#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz and runs each for a short time (FUZZ_SECONDS,
# default 20). Seeds come from tests/fuzz/corpus/<target>/ and tests/fixtures/records/. Fails on a finding.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${FUZZ_SECONDS:-20}"
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is not installed; skipping"
  exit 0
fi
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRESSUP_FUZZ=ON \
  -DDRESSUP_BENCH=OFF >/dev/null
ninja -C build/fuzz -j "${JOBS:-6}" fuzz_all
status=0
for bin in build/fuzz/tests/fuzz/fuzz_*; do
  [ -x "$bin" ] || continue
  name="$(basename "$bin")"
  work="build/fuzz/corpus/${name#fuzz_}"
  mkdir -p "$work" "build/fuzz/findings"
  seeds=()
  [ -d "tests/fuzz/corpus/${name#fuzz_}" ] && seeds+=("tests/fuzz/corpus/${name#fuzz_}")
  [ "$name" = fuzz_NrbfReader ] && seeds+=(tests/fixtures/records)
  echo "== $name (${seconds}s)"
  if ! "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="build/fuzz/findings/${name}-" "$work" "${seeds[@]}" >"build/fuzz/${name}.log" 2>&1; then
    echo "fuzz: $name found a problem; see build/fuzz/${name}.log and build/fuzz/findings/"
    tail -n 40 "build/fuzz/${name}.log"
    status=1
  else
    grep -E "^stat::number_of_executed_units" "build/fuzz/${name}.log" || true
  fi
done
exit $status
