#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under the address and
# undefined-behaviour sanitizers and runs each one for a while.
#   scripts/fuzz.sh              every target, 20 seconds each
#   scripts/fuzz.sh 600          every target, ten minutes each
#   scripts/fuzz.sh 600 stored_run   one target
# New inputs a run finds stay in build/fuzz/found/<name>; an input that
# breaks a target is written to build/fuzz/crashes/ and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
only=${2:-}
build=${TESSMOOR_FUZZ_BUILD:-build/fuzz}  # another folder lets two runs go side by side

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DTESSMOOR_FUZZ=ON -DTESSMOOR_PAGE=OFF >/dev/null
cmake --build "$build" --target fuzz-targets -j"$(nproc)"

mkdir -p "$build/crashes"
while read -r name program; do
  [[ -z $name || ( -n $only && $name != "$only" ) ]] && continue
  found="$build/found/$name"
  mkdir -p "$found"
  echo "fuzz: $name for ${seconds}s"
  "$program" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$build/crashes/$name-" \
    "$found" "tests/fuzz/corpus/$name" 2>"$build/$name.log" || {
    tail -n 60 "$build/$name.log"
    echo "fuzz: $name broke; the input is in $build/crashes/" >&2
    exit 1
  }
  grep -E "stat::number_of_executed_units|cov:" "$build/$name.log" | tail -n 2
done <"$build/tests/fuzz/fuzz_targets.txt"
