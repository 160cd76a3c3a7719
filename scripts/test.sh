#!/usr/bin/env bash
# Installs what is missing, builds the normal and the sanitizer configurations, fuzzes the readers briefly
# and runs every test in both configurations.
set -uo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh || exit 1
jobs="${JOBS:-$(nproc)}"
status=0
for kind in normal asan; do
  echo "== build $kind"
  bash scripts/build.sh "$kind" || exit 1
done
if [ -x tests/fuzz/run.sh ]; then
  echo "== fuzz"
  bash tests/fuzz/run.sh || status=1
fi
passed=0
failed=0
for kind in normal asan; do
  echo "== test $kind"
  log="build/$kind/ctest.log"
  ctest --test-dir "build/$kind" --output-on-failure -j "$jobs" --timeout 300 2>&1 | tee "$log"
  [ "${PIPESTATUS[0]}" -eq 0 ] || status=1
  line=$(grep -E "tests passed, [0-9]+ tests failed out of [0-9]+" "$log" | tail -n 1)
  if [ -n "$line" ]; then
    f=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$line")
    t=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/' <<<"$line")
    passed=$((passed + t - f))
    failed=$((failed + f))
  else
    status=1
  fi
done
echo "tests: $passed passed, $failed failed"
exit $status
