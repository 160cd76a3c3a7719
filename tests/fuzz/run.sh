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
# Every core builds (JOBS narrows it on a shared machine); the targets then run side by side, each for the
# same time, so the run takes FUZZ_SECONDS whatever the number of targets.
ninja -C build/fuzz -j "${JOBS:-$(nproc)}" fuzz_all
mkdir -p build/fuzz/findings
names=()
pids=()
for bin in build/fuzz/tests/fuzz/fuzz_*; do
  [ -x "$bin" ] || continue
  name="$(basename "$bin")"
  work="build/fuzz/corpus/${name#fuzz_}"
  mkdir -p "$work"
  seeds=()
  [ -d "tests/fuzz/corpus/${name#fuzz_}" ] && seeds+=("tests/fuzz/corpus/${name#fuzz_}")
  [ "$name" = fuzz_NrbfReader ] && seeds+=(tests/fixtures/records)
  echo "== $name (${seconds}s)"
  "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build/fuzz/findings/${name}-" "$work" "${seeds[@]}" >"build/fuzz/${name}.log" 2>&1 &
  names+=("$name")
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  name="${names[$i]}"
  if ! wait "${pids[$i]}"; then
    echo "fuzz: $name found a problem; see build/fuzz/${name}.log and build/fuzz/findings/"
    tail -n 40 "build/fuzz/${name}.log"
    status=1
  else
    echo "$name: $(grep -E "^stat::number_of_executed_units" "build/fuzz/${name}.log" || true)"
  fi
done
exit $status
