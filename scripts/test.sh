#!/usr/bin/env bash
# Installs what is missing, builds the normal and the sanitizer configurations and runs every test in both.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs="${JOBS:-$(nproc)}"
status=0
for kind in normal asan; do
  echo "== build $kind"
  bash scripts/build.sh "$kind"
  echo "== test $kind"
  if ! ctest --test-dir "build/$kind" --output-on-failure -j "$jobs" --timeout 300; then
    status=1
  fi
done
if [ -x tests/fuzz/run.sh ]; then
  echo "== fuzz"
  bash tests/fuzz/run.sh || status=1
fi
exit $status
